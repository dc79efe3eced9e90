/*
 * Plain string helpers without shared state: two work on paths and texts, the third turns a start
 * result code into a message.
 */
#include "app/TextRoutines.h"

#include <iterator>

#include "platform/NumberText.h"

std::string DirectoryOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A file directly under the root also gives "", since "/model.fem" has its slash at position 0.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int ReplaceAllText(std::string& text, const std::string& replacement, const std::string& searched) {
  // An empty search text matches at every position, so the loop below could go on without end.
  if (searched.empty()) return 0;
  int count = 0;
  size_t position = 0;
  while (position <= text.size()) {
    const size_t found = text.find(searched, position);
    if (found == std::string::npos) break;
    text.replace(found, searched.size(), replacement);
    ++count;
    // Continuing behind the inserted text keeps a replacement that contains the searched text from
    // being replaced again: "a" by "aa" turns "aba" into "aabaa" with a count of 2.
    position = found + replacement.size();
  }
  return count;
}

std::string WinExecErrorText(int code, const std::string& executable) {
  // The index is the code, so the null entries for 2 and 3 hold their places and keep the later
  // texts aligned.
  static const char* const kTexts[] = {
      "ERROR0:ｼｽﾃﾑﾒﾓﾘ不足,実行可能ﾌｧｲﾙが壊れていた,\nまたは再配置が無効,のいずれかです",
      "ERROR1:MS-DOSのInt21ﾌｧﾝｸｼｮﾝｺｰﾙ4B00hが無効でした",
      nullptr,
      nullptr,
      "ERROR4:ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます",
      "ERROR5:ﾀｽｸへのﾀﾞｲﾅﾐｯｸﾘﾝｸを実行しようとしました,\nまたは共有違反やﾈｯﾄﾜｰｸ保護ｴﾗｰが発生しました",
      "ERROR6:各ﾀｽｸに対してﾗｲﾌﾞﾗﾘが別々のﾃﾞｰﾀｾｸﾞﾒﾝﾄを要求しました",
      "ERROR7:MS-DOSのﾒﾓﾘﾌﾞﾛｯｸに問題がありました",
      "ERROR8:ﾒﾓﾘ不足のためｱﾌﾟﾘｹｰｼｮﾝを起動できませんでした",
      "ERROR9:MS-DOSのﾒﾓﾘﾌﾞﾛｯｸに問題がありました",
      "ERROR10:Windowsのﾊﾞｰｼﾞｮﾝが正しくありません",
      "ERROR11:実行可能ﾌｧｲﾙが無効,Windowsのｱﾌﾟﾘｹｰｼｮﾝでない,\n.EXEｲﾒｰｼﾞｴﾗｰ,のいずれかです",
      "ERROR12:このｱﾌﾟﾘｹｰｼｮﾝは異なるｵﾍﾟﾚｰﾃｨﾝｸﾞｼｽﾃﾑ用に設計されています",
      "ERROR13:MS-DOS4.0用に設計されているｱﾌﾟﾘｹｰｼｮﾝです",
      "ERROR14:実行可能ﾌｧｲﾙのﾀｲﾌﾟが不明です",
      "ERROR15:ﾘｱﾙﾓｰﾄﾞのｱﾌﾟﾘｹｰｼｮﾝをﾛｰﾄﾞしようとしました",
      "ERROR16:読み取り専用としてﾏｰｸされていない\n複数のﾃﾞｰﾀｾｸﾞﾒﾝﾄを含む実行可能ﾌｧｲﾙから,\n2番目のｲﾝｽﾀﾝｽをﾛｰﾄﾞしようとしました",
      "ERROR17:共有できないDLLにﾘﾝｸするｱﾌﾟﾘｹｰｼｮﾝの\n2番目のｲﾝｽﾀﾝｽをﾛｰﾄﾞしようとしましたが\nDLLはすでに使用中です",
      "ERROR18:ﾌﾟﾛﾃｸﾄﾓｰﾄﾞ専用としてﾏｰｸされている\nｱﾌﾟﾘｹｰｼｮﾝをﾘｱﾙﾓｰﾄﾞでﾛｰﾄﾞしようとしました",
      "ERROR19:圧縮された実行可能ﾌｧｲﾙをﾛｰﾄﾞしようとしました\nﾛｰﾄﾞする前にﾌｧｲﾙを展開しなければなりません",
      "ERROR20:ﾀﾞｲﾅﾐｯｸﾘﾝｸﾗｲﾌﾞﾗﾘ(DLL)ﾌｧｲﾙが無効です\nこのｱﾌﾟﾘｹｰｼｮﾝを実行するために必要なDLLの1つが\n壊れています",
      "ERROR21:このｱﾌﾟﾘｹｰｼｮﾝには,32ﾋﾞｯﾄ版のMicrosoft Windowsが必要です",
  };
  // Codes 2 and 3 must return before the table lookup, because a std::string cannot be made from
  // their null entries. The table covers codes up to 21; 22 gives "ERROR22".
  if (code == 2) return "ERROR2:解析実行ﾌｧｲﾙ " + executable + "が見つかりません";
  if (code == 3) return "ERROE3:解析実行ﾌｧｲﾙ " + executable + "のﾊﾟｽが見つかりません";
  if (code >= 0 && code < static_cast<int>(std::size(kTexts))) return kTexts[code];
  return vorn::StrFormat("ERROR%d", code);
}
