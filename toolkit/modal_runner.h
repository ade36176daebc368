// Who runs the toolkit's modal dialogs and message boxes: the real modal loop, or, in tests, an
// answerer that acts on each one as a user would and returns without any loop.
#pragma once

#include <deque>
#include <functional>
#include <string>

class QDialog;
class QWidget;

// End codes of a modal run.
inline constexpr int kKVSIdOk = 1;
inline constexpr int kKVSIdCancel = 2;

class CKVSModalRunner {
 public:
  virtual ~CKVSModalRunner() = default;
  // Shows the dialog modally until it ends; answers its end code.
  virtual int Run(QDialog& dialog) = 0;
};

class CKVSLoopModalRunner : public CKVSModalRunner {
 public:
  int Run(QDialog& dialog) override;
};

// Answers each dialog with the next queued answer: the dialog is shown, the answer acts on it
// (types, clicks, presses OK) and the run returns at once. A dialog the answer leaves open, or
// one without an answer, ends with Cancel as closing its window would.
class CKVSAnsweringModalRunner : public CKVSModalRunner {
 public:
  using Answer = std::function<void(QDialog&)>;

  void Queue(Answer answer) { m_answers.push_back(std::move(answer)); }
  int Run(QDialog& dialog) override;
  int RunCount() const { return m_runs; }
  int UnansweredCount() const { return m_unanswered; }

 private:
  std::deque<Answer> m_answers;
  int m_runs = 0;
  int m_unanswered = 0;
};

// The runner in force: the installed one, else the real loop.
CKVSModalRunner& ToolkitModalRunner();

// Installs a runner for the life of the object and puts the previous one back.
class CKVSModalRunnerScope {
 public:
  explicit CKVSModalRunnerScope(CKVSModalRunner& runner);
  ~CKVSModalRunnerScope();
  CKVSModalRunnerScope(const CKVSModalRunnerScope&) = delete;
  CKVSModalRunnerScope& operator=(const CKVSModalRunnerScope&) = delete;

 private:
  CKVSModalRunner* m_previous;  // not owned
};

// A warning box with an OK button, run through the runner in force.
void KVSMessageBox(QWidget* parent, const std::u16string& text);
