// The in-place editors of the planning grid: a text field, a number field with the number
// editor's typing rules and a date field. Each reads and writes a value of the edited row's
// object through a getter and a setter of its class.
#pragma once

#include <QDateEdit>
#include <QLineEdit>
#include <string>

#include "wizards/planning/grid_cross.h"
#include "wizards/planning/number_rules.h"

namespace kvwiz {

// The number field of the planning dialogs: refuses what its rules refuse as it is typed.
class CNumberEditorCtrl : public QLineEdit {
 public:
  explicit CNumberEditorCtrl(QWidget* parent);
  // Returns the editor's own rules by reference, so a dialog that changes them changes what this
  // field accepts.
  PPNumberRules& Rules() { return m_rules; }
  void SetValue(double value);
  double GetValue();
  // Refreshes the text from the value.
  void Redisplay();
  void StartTyping(char16_t typed);
  // Enter and Esc reach this first; true when used.
  virtual bool OnEditorKey(int code) {
    (void)code;
    return false;
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PPNumberRules m_rules;
};

// The grid reaches the field through its second base. Show(), Hide() and SetFont() are the grid's
// calls and differ only by the capital from QWidget's show(), hide() and setFont(), so take care
// which one is meant.
class CPPGridTextEditBase : public QLineEdit, public CPPGridCrossInplaceEdit {
 public:
  CPPGridTextEditBase(CPPGridCross* grid, QWidget* parent);
  void Show(const RECT& cell, int row, int col, char16_t typed) override;
  void Hide() override;
  void SetFont(const FontSpec& wanted) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Returns an untyped pointer that the templates below cast to their Row without a check. The Row
  // an editor is made with must therefore be the real type of the objects behind the edited rows.
  // The templates take null to mean that there is no object, and then neither load nor store.
  void* EditedRowObject() const;
};

class CPPGridNumberEditBase : public CNumberEditorCtrl, public CPPGridCrossInplaceEdit {
 public:
  CPPGridNumberEditBase(CPPGridCross* grid, QWidget* parent);
  void Show(const RECT& cell, int row, int col, char16_t typed) override;
  void Hide() override;
  void SetFont(const FontSpec& wanted) override;
  // Joins the two bases: the number field offers its keys through this hook without knowing the
  // grid, and the override passes them to the in-place editor's OnKey.
  bool OnEditorKey(int code) override { return CPPGridCrossInplaceEdit::OnKey(code); }

 protected:
  void* EditedRowObject() const;
};

class CPPGridDateEditBase : public QDateEdit, public CPPGridCrossInplaceEdit {
 public:
  CPPGridDateEditBase(CPPGridCross* grid, QWidget* parent);
  void Show(const RECT& cell, int row, int col, char16_t typed) override;
  void Hide() override;
  void SetFont(const FontSpec& wanted) override;
  // The date travels as a double, so the date template can use the same getter and setter types as
  // the number template.
  void SetSerial(double serial);
  double GetSerial() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void* EditedRowObject() const;
};

template <typename Row>
class CPPGridCrossEditText : public CPPGridTextEditBase {
 public:
  using Getter = const std::u16string& (Row::*)() const;
  using Setter = void (Row::*)(const std::u16string&);
  CPPGridCrossEditText(CPPGridCross* grid, QWidget* parent, Getter get, Setter set)
      : CPPGridTextEditBase(grid, parent), m_get(get), m_set(set) {}
  void Load() override {
    // Without a row object the field keeps the text it had.
    if (Row* row = static_cast<Row*>(EditedRowObject())) setText(QString::fromStdU16String((row->*m_get)()));
  }
  void Store() override {
    Row* row = static_cast<Row*>(EditedRowObject());
    if (row == nullptr) return;
    // One copy of the text goes to both the object and the grid cell. The cell is found from the
    // grid's edit row and column, so Store must run while the grid still has them set.
    const std::u16string value = text().toStdU16String();
    (row->*m_set)(value);
    m_grid->SetCellText(m_grid->GetEditRow(), m_grid->GetEditCol(), value);
  }

 private:
  // These point to members of the class, not to a row. The object is looked up anew on each Load
  // and Store, so one editor can serve one row after another.
  Getter m_get;
  Setter m_set;
};

template <typename Row>
class CPPGridCrossEditNumber : public CPPGridNumberEditBase {
 public:
  using Getter = double (Row::*)() const;
  using Setter = void (Row::*)(double);
  CPPGridCrossEditNumber(CPPGridCross* grid, QWidget* parent, Getter get, Setter set)
      : CPPGridNumberEditBase(grid, parent), m_get(get), m_set(set) {}
  void Load() override {
    if (Row* row = static_cast<Row*>(EditedRowObject())) SetValue((row->*m_get)());
  }
  void Store() override {
    if (Row* row = static_cast<Row*>(EditedRowObject())) (row->*m_set)(GetValue());
  }

 private:
  Getter m_get;
  Setter m_set;
};

template <typename Row>
class CPPGridCrossEditDate : public CPPGridDateEditBase {
 public:
  using Getter = double (Row::*)() const;
  using Setter = void (Row::*)(double);
  CPPGridCrossEditDate(CPPGridCross* grid, QWidget* parent, Getter get, Setter set)
      : CPPGridDateEditBase(grid, parent), m_get(get), m_set(set) {}
  void Load() override {
    if (Row* row = static_cast<Row*>(EditedRowObject())) SetSerial((row->*m_get)());
  }
  void Store() override {
    if (Row* row = static_cast<Row*>(EditedRowObject())) (row->*m_set)(GetSerial());
  }

 private:
  Getter m_get;
  Setter m_set;
};

}  // namespace kvwiz
