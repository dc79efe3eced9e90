/*
 * Puts the fatal and warning counts of the model's error list into one yes/no prompt; any answer
 * but yes stops the run.
 */
#include "app/RunCheckGate.h"

#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"

bool ConfirmRunAfterCheck(CMxDataMng& model, int) {
  const std::string text = vorn::StrFormat(
      "入力ﾃﾞｰﾀにｴﾗｰがあります。\n致命的ｴﾗｰ %d\n警告ﾚﾍﾞﾙのｴﾗｰ %d\n\n保存を続行しますか?",
      model.m_errors.CountLevel(CMxError::kFatal), model.m_errors.CountLevel(CMxError::kWarning));
  return vorn::CurrentPrompts().Message(text, vorn::Buttons::yesNo, vorn::Icon::warning) == vorn::Answer::yes;
}
