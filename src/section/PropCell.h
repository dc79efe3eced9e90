#pragma once
// The numbers of a section editing item that the drawing shows and lets the
// user change in place: each keeps its text and where the last drawing put it.
#include <string>

#include "platform/Canvas.h"

class CPropCell {
 public:
  virtual ~CPropCell() = default;
  // Takes a typed text; a text that is no number gives 0. False, with the
  // cell unchanged, for a value that no card can carry ("1e999", "nan").
  virtual bool SetFromText(const std::string& text) = 0;

  std::string m_strText;
  vorn::Rect m_rect;  // window rectangle of the number in its balloon; empty until shown
};

class CIntCell : public CPropCell {
 public:
  void SetValue(int value);
  bool SetFromText(const std::string& text) override;
  int m_nValue = 0;
};

class CRealCell : public CPropCell {
 public:
  // The text becomes the value as the property fields show reals ("1.5", "100.").
  void SetValue(double value);
  bool SetFromText(const std::string& text) override;
  double m_dValue = 0.0;
};

// A choice kept by its number (a material); its text is not changed by a value.
class CChoiceCell : public CPropCell {
 public:
  bool SetFromText(const std::string& text) override;
  int m_nValue = 0;
};

// The text of a real in the editors' fields.
std::string RealCellText(double value);
