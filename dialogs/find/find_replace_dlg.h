// The program's one modeless Find/Replace window. It only collects a request (texts, options,
// folder) and hands it to its sink; the sink searches. The three histories and the options live
// in the user's settings between runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/base/dialog.h"
#include "dialogs/find/find_replace_params.h"

class QComboBox;

inline constexpr int32_t kFindReplaceDialogId = 427;
inline constexpr int32_t kFindWhatComboId = 1025;
inline constexpr int32_t kReplaceWithLabelId = 1322;
inline constexpr int32_t kReplaceWithComboId = 1026;
inline constexpr int32_t kFindWholeWordId = 1031;
inline constexpr int32_t kFindMatchCaseId = 1032;
inline constexpr int32_t kFindAllPagesId = 1349;
inline constexpr int32_t kFindBackwardId = 1352;
inline constexpr int32_t kFindLinkedId = 1348;
inline constexpr int32_t kFindInFolderId = 1350;
inline constexpr int32_t kFindPathLabelId = 1321;
inline constexpr int32_t kFindPathComboId = 1345;
inline constexpr int32_t kFindBrowseId = 1357;
inline constexpr int32_t kFindSubFoldersId = 1351;
inline constexpr int32_t kFindNextButtonId = 1027;
inline constexpr int32_t kReplaceButtonId = 1028;
inline constexpr int32_t kReplaceAllButtonId = 1029;

// What each kind of view lets the window offer.
inline constexpr int32_t kFindOptionsDrawing = 0x77F;
inline constexpr int32_t kFindOptionsScriptEditor = 0x13;
inline constexpr int32_t kFindOptionsOther = 0x7F;

// Where the window keeps its histories and options, below the program's settings root.
inline constexpr char16_t kFindReplaceSettingsKey[] =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Modal Dialogs\\FindReplace Dlg";
// Only this many entries of a history are written; the count written is the whole list's.
inline constexpr int32_t kFindHistoryKept = 20;

class CKVFindReplaceDlg : public CKVDialog {
 public:
  using RequestSink = std::function<void(CKVFindReplaceDlg&)>;

  CKVFindReplaceDlg();
  ~CKVFindReplaceDlg() override;

  // Makes the window hidden, loads the histories and options and enables the controls.
  bool CreateWindow(QWidget* parent = nullptr);
  // Where Find Next, Replace and Replace All send the request.
  void SetRequestSink(RequestSink sink) { m_sink = std::move(sink); }
  const RequestSink& GetRequestSink() const { return m_sink; }

  void SetRequest(const KVFindReplaceParams& request);
  // Applied only while the window shows and the mask differs from the one it has.
  void SetAvailableOptions(int32_t mask);
  // Brings the window up with the focus in the find field, offering what `mask` allows.
  void ShowFor(int32_t mask);

  const KVFindReplaceParams& GetRequest() const { return m_request; }
  // True when the find text, the replacement or an option that changes what matches changed
  // since the last request: the searcher starts again.
  bool IsChanged() const { return m_changed; }
  bool IsTerminating() const { return m_terminating; }
  int32_t GetAvailableOptions() const { return m_optionsMask; }

  // Writes the histories and options; the destructor does it when the save-history flag is set.
  void SaveHistory() const;
  void LoadHistory();
  void SetSaveHistory(bool on) { m_saveHistory = on; }

 protected:
  void OnCommand(int32_t id) override;

 private:
  QComboBox* Combo(int32_t id) const;
  void SetChecked(int32_t id, bool on);
  bool IsChecked(int32_t id) const;
  void EnableItem(int32_t id, bool on);
  void RefreshControls();
  void EnableActionButtons();
  void EnableFolderControls();
  void CommitComboText(int32_t id, std::u16string& field);
  void SendRequest(int32_t action);
  void ChooseFolder();

  bool m_saveHistory = true;
  bool m_terminating = false;
  bool m_changed = true;
  bool m_refreshing = false;
  KVFindReplaceParams m_request;
  int32_t m_optionsMask = kFindOptionsDrawing;
  RequestSink m_sink;
};
