// Who runs modal dialogs: the real modal loop, or, in tests, an answerer that acts on each dialog
// as a user would and returns without any loop.
#pragma once

#include <deque>
#include <functional>

class CKVDialogWindow;

class KVDialogRunner {
 public:
  virtual ~KVDialogRunner() = default;
  // Shows the dialog modally until it ends; answers its end code, -1 when it could not be made.
  virtual int Run(CKVDialogWindow& dialog) = 0;
};

class KVModalDialogRunner : public KVDialogRunner {
 public:
  int Run(CKVDialogWindow& dialog) override;
};

// Answers each dialog with the next queued answer: the dialog is made and shown, the answer acts
// on it (types, clicks, presses OK), and the run returns at once. A dialog the answer leaves open
// ends with Cancel, as closing its window would; one without an answer is cancelled unseen.
class KVAnsweringDialogRunner : public KVDialogRunner {
 public:
  using Answer = std::function<void(CKVDialogWindow&)>;

  void Queue(Answer answer) { m_answers.push_back(std::move(answer)); }
  int Run(CKVDialogWindow& dialog) override;

  int RunCount() const { return m_runs; }
  // Dialogs that no answer was queued for, or that their answer left open.
  int UnansweredCount() const { return m_unanswered; }

 private:
  std::deque<Answer> m_answers;
  int m_runs = 0;
  int m_unanswered = 0;
};

// Installs a runner for the life of the object and puts the previous one back.
class KVDialogRunnerScope {
 public:
  explicit KVDialogRunnerScope(KVDialogRunner& runner);
  ~KVDialogRunnerScope();
  KVDialogRunnerScope(const KVDialogRunnerScope&) = delete;
  KVDialogRunnerScope& operator=(const KVDialogRunnerScope&) = delete;

 private:
  KVDialogRunner* m_previous;  // not owned
};
