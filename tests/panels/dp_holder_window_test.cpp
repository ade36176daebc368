// The holder window base's side of a drag of the program's objects: which effect it offers on
// entering and moving, what leaving clears, and the blocks a drop hands to the subclass.
#include <gtest/gtest.h>

#include <QMimeData>

#include "panels/holders/dp_holder_window.h"
#include "panels/holders/panel_dp_holder.h"
#include "shell/clipboard/clipboard_formats.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// A string_view need not end in a zero, so the length is passed along. Going through
// ClipboardMimeType gives the test data the same type names the program uses for its formats.
QString Mime(std::string_view format) {
  const std::string_view mime = ClipboardMimeType(format);
  return QString::fromUtf8(mime.data(), static_cast<qsizetype>(mime.size()));
}

// A holder that takes drops where `accepts` says and records what reached it.
class KVRecordingHolder : public CDpHolderWindow {
 public:
  void OnContextMenuAt(POINT) override {}
  void Draw(CKVMetaDC&, const RECT&) override {}
  bool CanAcceptDrop(POINT, const std::vector<uint8_t>*, const std::vector<uint8_t>*) override { return accepts; }
  // Keeping x alone is enough: the test enters at x 5 and moves at x 7, so the two calls can be
  // told apart.
  void TrackDrop(POINT point) override { tracked.push_back(point.x); }
  void EndDropFeedback() override { ++feedbackEnded; }
  void AcceptDrop(POINT, const KVDroppedObjects& dropped) override { received = dropped; }

  bool accepts = false;
  std::vector<int> tracked;
  int feedbackEnded = 0;
  KVDroppedObjects received;
};

// The three blocks have different contents, so a holder that mixed them up on the way to the
// subclass would be noticed.
std::unique_ptr<QMimeData> ProgramObjects() {
  auto data = std::make_unique<QMimeData>();
  data->setData(Mime(kClipFormatObject), QByteArray("objects"));
  data->setData(Mime(kClipFormatDragInfo), QByteArray("info"));
  data->setData(Mime(kClipFormatObjectIcon), QByteArray("icon"));
  return data;
}

TEST(HolderWindowDrag, EnteringOffersCopyWhereADropIsTakenAndMoveElsewhere) {
  EnsureAppQtApplication();
  const struct {
    const char* what;
    bool programObjects, accepts, copyKey;
    // The effect returned on entering, the one returned on moving, and the one remembered after
    // entering. With Ctrl held over a refusing holder they differ: Copy is offered both times
    // while Move is remembered.
    KVDropEffect enter, over, remembered;
  } cases[] = {
      {"plain text", false, true, false, KVDropEffect::None, KVDropEffect::None, KVDropEffect::None},
      {"taken", true, true, false, KVDropEffect::Copy, KVDropEffect::Copy, KVDropEffect::Copy},
      {"refused", true, false, false, KVDropEffect::Move, KVDropEffect::Move, KVDropEffect::Move},
      {"refused with Ctrl", true, false, true, KVDropEffect::Copy, KVDropEffect::Copy, KVDropEffect::Move},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KVRecordingHolder holder;
    holder.accepts = c.accepts;
    std::unique_ptr<QMimeData> data = c.programObjects ? ProgramObjects() : std::make_unique<QMimeData>();
    if (!c.programObjects) data->setText(QStringLiteral("text"));
    EXPECT_EQ(holder.OnDragEnterData(*data, c.copyKey, {5, 5}), c.enter);
    EXPECT_EQ(holder.RememberedEffect(), c.remembered);
    EXPECT_EQ(holder.OnDragOverData(*data, c.copyKey, {7, 5}), c.over);
    // Only the move at x 7 is tracked, even for plain text; entering at x 5 must not call
    // TrackDrop.
    EXPECT_EQ(holder.tracked, std::vector<int>{7});
    holder.OnDragLeaveData();
    EXPECT_EQ(holder.feedbackEnded, 1);
    EXPECT_EQ(holder.RememberedEffect(), KVDropEffect::None);
  }
}

TEST(HolderWindowDrag, ADropHandsOverTheDescriptorTheObjectsAndTheIcon) {
  EnsureAppQtApplication();
  KVRecordingHolder holder;
  holder.accepts = true;
  // The mime data is a temporary that is gone after this statement, so the checks below rely on
  // the copy AcceptDrop made.
  EXPECT_TRUE(holder.OnDropData(*ProgramObjects(), KVDropEffect::Copy, {3, 4}));
  // Takes the characters without the closing zero, matching the length QByteArray gives the same
  // literals.
  const auto bytes = [](const char* text) { return std::vector<uint8_t>(text, text + std::strlen(text)); };
  EXPECT_EQ(holder.received.descriptor, bytes("info"));
  EXPECT_EQ(holder.received.objects, bytes("objects"));
  EXPECT_EQ(holder.received.icon, bytes("icon"));
  EXPECT_EQ(holder.OnDragScrollData(false, {3, 4}), 0);
}

TEST(HolderWindowDrag, APanelHolderTakesNoDraggedObjects) {
  EnsureAppQtApplication();
  CPanelDpHolder holder(nullptr, nullptr);
  std::unique_ptr<QMimeData> data = ProgramObjects();
  // The same answer as for the refusing holder above, although the data holds all three program
  // formats.
  EXPECT_EQ(holder.OnDragEnterData(*data, false, {5, 5}), KVDropEffect::Move);
  EXPECT_FALSE(holder.CanAcceptDrop({5, 5}, nullptr, nullptr));
}

}  // namespace
