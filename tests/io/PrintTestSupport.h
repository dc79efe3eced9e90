#pragma once
// A recording canvas that also keeps every text with its alignment, and the
// small models the print tests lay out.
#include <algorithm>
#include <string>
#include <vector>

#include "io/PrintFramework.h"
#include "platform/RecordingCanvas.h"

struct PrintedText {
  vorn::Point at;
  int align;
  std::string text;
};

class PageCanvas : public vorn::RecordingCanvas {
 public:
  int SetTextAlign(int align) override {
    m_nAlign = align;
    return RecordingCanvas::SetTextAlign(align);
  }
  void TextOut(vorn::Point p, const std::string& utf8) override {
    texts.push_back({p, m_nAlign, utf8});
    RecordingCanvas::TextOut(p, utf8);
  }
  void Clear() {
    texts.clear();
    calls.clear();
  }
  // The first text equal to the string; null when none.
  const PrintedText* Find(const std::string& text) const {
    auto it = std::find_if(texts.begin(), texts.end(), [&](const PrintedText& t) { return t.text == text; });
    return it == texts.end() ? nullptr : &*it;
  }
  std::vector<std::string> TextsAt(int x) const {
    std::vector<std::string> out;
    for (const PrintedText& t : texts)
      if (t.at.x == x) out.push_back(t.text);
    return out;
  }
  bool HasCall(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  std::vector<PrintedText> texts;

 private:
  int m_nAlign = 0;
};

inline int AlignOf(vorn::TextAlign h, vorn::TextAlign v) { return static_cast<int>(h) | static_cast<int>(v); }

// A printable A4 page in the printing mapping: 0.1 mm, y upward from 0.
inline constexpr vorn::Rect kA4{0, 0, 2000, -2800};

inline CMxNode* AddNode(CMxDataMng& m, int no, double x, double y, double z, int end = 0, int inc = 0) {
  auto* node = new CMxNode;
  node->m_nNo = no;
  node->m_dX = x;
  node->m_dY = y;
  node->m_dZ = z;
  node->m_nEnd = end;
  node->m_nInc = inc;
  if (end) node->m_dDX = 1.0;
  m.m_nodes.AddRow(node);
  return node;
}

inline void AddNodes(CMxDataMng& m, int count) {
  for (int i = 1; i <= count; ++i) AddNode(m, i, i * 1.5, 0, 0);
}

// Prints only the given items.
inline void SelectOnly(CMxDataMng& m, std::initializer_list<int> items) {
  ClearPrintItems(m.m_print);
  for (int item : items) SelectPrintItem(m.m_print, item);
}
