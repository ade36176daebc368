// The clipboard layer: every format reaches the system clipboard under its MIME type and reads
// back through a new use (as another instance would read it), plain text is shared with other
// programs as UTF-8, OEM text is converted, and the drag descriptor keeps its fields.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>
#include <vector>

#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/clipboard/kv_clipboard.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// The system clipboard is one object for the whole process, so what one test leaves there would be
// seen by the next. SetUp clears it, which lets a test count on finding just what it put there
// itself.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // QGuiApplication::clipboard() needs a living application object, so this call has to stay
    // ahead of the clear.
    EnsureAppQtApplication();
    QGuiApplication::clipboard()->clear();
  }
  // What another program put: the data as it arrives on the system clipboard.
  static void PutFromOutside(const char* mime, const QByteArray& bytes) {
    // setMimeData takes ownership of this object, so it is made with new and not deleted here.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(mime), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
  }
  // A string_view need not end in a zero, so its length is passed along.
  static QString Mime(std::string_view mime) { return QString::fromLatin1(mime.data(), mime.size()); }
};

// One block of bytes with the two names it goes by: format is what CKVClipboard is asked for, mime
// is what the system clipboard lists. The bytes are a std::string so that a block may hold zeros.
struct ClipboardRoundTripCase {
  std::string_view format;
  std::string_view mime;
  std::string bytes;
};

TEST_F(ClipboardTest, EveryFormatReachesTheSystemClipboardUnderItsMimeTypeAndReadsBack) {
  // Blocks with zeros inside are built with an explicit length, because a plain literal would end
  // at the first zero: "KVOS\0\x01\xff" is 7 bytes but would arrive as 4. In the OEM row the
  // literal is split before the last "e", as the compiler would otherwise read it as a further hex
  // digit of \xe1.
  const ClipboardRoundTripCase cases[] = {
      {kClipFormatObject, kMimeObject, std::string("KVOS\0\x01\xff", 7)},
      {kClipFormatObjectIcon, kMimeObjectIcon, std::string(12 + 4096, '\x7f')},
      {kClipFormatDragInfo, kMimeDragInfo, std::string(kDragInfoSize, '\0')},
      {kClipFormatRichText, kMimeRichText, "{\\rtf1 Hallo}"},
      {kClipFormatEnhMetafile, kMimeEnhMetafile, std::string("\x01\0\0\0 EMF", 8)},
      {kClipFormatPng, kMimePng, "\x89PNG\r\n\x1a\n"},
      {kClipFormatOemText, kMimeOemText, "Gr\x81\xe1" "e"},
  };
  {
    // The inner block ends the writer's life before the reader opens, so nothing read below can
    // come from the writer object's own state.
    CKVClipboard writer;
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Empty());
    for (const ClipboardRoundTripCase& c : cases) {
      EXPECT_TRUE(writer.SetData(c.format, c.bytes.data(), c.bytes.size())) << c.format;
    }
    ASSERT_TRUE(writer.Close());
  }
  // The clipboard owns this object. The pointer is good while the contents stay as they are, and
  // the reader below does not change them.
  const QMimeData* system = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(system, nullptr);
  CKVClipboard reader;
  ASSERT_TRUE(reader.Open());
  for (const ClipboardRoundTripCase& c : cases) {
    SCOPED_TRACE(std::string(c.format));
    // The raw block is checked under its MIME name first and then through the reader, so a wrong
    // name and a wrong read show up as separate failures.
    EXPECT_EQ(system->data(Mime(c.mime)).toStdString(), c.bytes);
    EXPECT_TRUE(reader.IsFormatAvailable(c.format));
    std::vector<uint8_t> read;
    ASSERT_TRUE(reader.GetBytes(c.format, read));
    EXPECT_EQ(std::string(read.begin(), read.end()), c.bytes);
  }
}

TEST_F(ClipboardTest, NothingIsOnTheSystemClipboardUntilClose) {
  CKVClipboard writer;
  ASSERT_TRUE(writer.Open());
  writer.Empty();
  const std::string bytes = "set";
  writer.SetData(kClipFormatObject, bytes.data(), bytes.size());
  // Asked between SetData and Close, while the block must still be held back. Null is accepted
  // too, since an empty clipboard may have no data object at all.
  const QMimeData* before = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(before == nullptr || !before->hasFormat(Mime(kMimeObject)));
  writer.Close();
  // Fetched anew, because putting data on the clipboard replaces the object that the earlier
  // pointer named.
  const QMimeData* after = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->hasFormat(Mime(kMimeObject)));
}

TEST_F(ClipboardTest, UnicodeTextIsSharedAsUtf8AndUtf8FromOutsideIsTakenAsItIs) {
  {
    CKVClipboard writer;
    ASSERT_TRUE(writer.Open());
    writer.Empty();
    ASSERT_TRUE(writer.SetUnicodeText(u"Größe €5"));
    writer.Close();
  }
  // Qt's own text() stands in for another program here, so the text must be stored as ordinary
  // plain text and not just in a form that CKVClipboard understands.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Größe €5"));

  struct OutsideText {
    const char* mime;
    const char* utf8;
    std::u16string expected;
  };
  // The bare type and the one that names its charset must both be read as UTF-8. The first row
  // would come out garbled if text without a charset were taken for Latin-1.
  const OutsideText outside[] = {
      {"text/plain", "Ünïcode ✓", u"Ünïcode ✓"},
      {"text/plain;charset=utf-8", "Kyrillisch: Привет", u"Kyrillisch: Привет"},
  };
  for (const OutsideText& c : outside) {
    SCOPED_TRACE(c.mime);
    PutFromOutside(c.mime, QByteArray(c.utf8));
    // A new reader for each row. None of them calls Close, yet the next Open has to succeed, so
    // the hold must end with the object.
    CKVClipboard reader;
    ASSERT_TRUE(reader.Open());
    std::u16string text;
    ASSERT_TRUE(reader.GetUnicodeText(text));
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(ClipboardTest, OemTextIsConvertedFromTheOemCodePage) {
  struct OemTextCase {
    const char* mime;
    QByteArray bytes;
    std::u16string expected;
  };
  // In code page 437, 0x94 is ö, 0xE1 is ß and 0x82 is é. The first row also shows that CR LF
  // becomes a single LF. The second passes 8 bytes with a zero at the fourth place, and the text
  // must end there: "tail" is dropped and three characters remain.
  const OemTextCase cases[] = {
      {"text/plain;charset=ibm437", QByteArray("Gr\x94\xe1" "e\r\nZeile"), u"Gr\u00f6\u00dfe\nZeile"},
      {"text/plain;charset=cp437", QByteArray("\x82t\x82\0tail", 8), u"\u00e9t\u00e9"},
  };
  for (const OemTextCase& c : cases) {
    SCOPED_TRACE(c.mime);
    PutFromOutside(c.mime, c.bytes);
    CKVClipboard reader;
    ASSERT_TRUE(reader.Open());
    std::u16string text;
    ASSERT_TRUE(reader.GetOemText(text));
    EXPECT_EQ(text, c.expected);
  }
}

TEST_F(ClipboardTest, AnAbsentFormatReadsAsNothing) {
  CKVClipboard reader;
  ASSERT_TRUE(reader.Open());
  // A value no read could produce, so the last check shows that a failed read leaves the caller's
  // string alone.
  std::u16string text = u"unchanged";
  EXPECT_EQ(reader.GetDataSize(kClipFormatObject), 0u);
  EXPECT_FALSE(reader.IsFormatAvailable(kClipFormatPng));
  EXPECT_FALSE(reader.GetUnicodeText(text));
  EXPECT_FALSE(reader.GetOemText(text));
  EXPECT_EQ(text, u"unchanged");
  const std::string bytes = "x";
  // The clipboard was opened above, so a missing Open is not what makes this fail.
  EXPECT_FALSE(reader.SetData("No Such Format", bytes.data(), bytes.size()));
}

// Data that counts how often its bytes are fetched, as a large block from another program would
// cost each time.
class CountingMimeData : public QMimeData {
 public:
  explicit CountingMimeData(QStringList names) : m_names(std::move(names)) {}
  QStringList formats() const override { return m_names; }
  bool hasFormat(const QString& mime) const override { return m_names.contains(mime); }
  // Mutable because retrieveData, which counts, is const in QMimeData.
  mutable int fetches = 0;

 protected:
  // QMimeData::data() gets its bytes through this method, so the count covers each fetch. An
  // unlisted type gives an invalid QVariant, which reads as no bytes.
  QVariant retrieveData(const QString& mime, QMetaType) const override {
    ++fetches;
    return m_names.contains(mime) ? QVariant(QByteArray(64, 'x')) : QVariant();
  }

 private:
  QStringList m_names;
};

TEST_F(ClipboardTest, AskingWhetherAFormatIsThereFetchesNoData) {
  CountingMimeData data({Mime(ClipboardMimeType(kClipFormatObject)), Mime(ClipboardMimeType(kClipFormatPng))});
  CKVClipboard clipboard;
  // Reads now go to this object instead of the system clipboard, and no Open is needed for them.
  // The data is declared before the clipboard and so outlives it.
  clipboard.SetReadSource(&data);
  EXPECT_TRUE(clipboard.IsFormatAvailable(kClipFormatObject));
  EXPECT_TRUE(clipboard.IsFormatAvailable(kClipFormatPng));
  EXPECT_FALSE(clipboard.IsFormatAvailable(kClipFormatText));
  EXPECT_EQ(data.fetches, 0);
  EXPECT_EQ(clipboard.GetDataSize(kClipFormatPng), 64u) << "reading still fetches the block";
  // Asks for at least one fetch, not an exact number, so reading may fetch more than once.
  EXPECT_GT(data.fetches, 0);
}

TEST_F(ClipboardTest, OneUseHoldsTheClipboardAtATime) {
  CKVClipboard first;
  CKVClipboard second;
  ASSERT_TRUE(first.Open());
  EXPECT_FALSE(second.Open());
  const std::string bytes = "x";
  EXPECT_FALSE(second.SetData(kClipFormatObject, bytes.data(), bytes.size()));
  // Closing what was never opened fails and leaves the open flag set.
  EXPECT_FALSE(second.Close());
  EXPECT_TRUE(second.IsOpen());
  EXPECT_TRUE(first.Close());
  EXPECT_FALSE(first.IsOpen());
  // The first use has let go, so the second gets the clipboard, although its open flag was already
  // set.
  EXPECT_TRUE(second.Open());
}

TEST_F(ClipboardTest, TheDragDescriptorKeepsItsFieldsAndCutsLongTexts) {
  KVDragInfo info;
  info.instance = ApplicationInstanceStamp();
  info.kind = kDragKindLibraryItem;
  info.sourceDocument = 42;
  // Both offsets are exact in binary, so the decoded values can be compared with plain equality.
  info.grabX = -12.5;
  info.grabY = 3.25;
  info.itemId = 7;
  info.name = u"Ventil";
  // Longer than the descriptor has room for. It comes back as kDragInfoPromptChars - 1 characters,
  // while the encoded size stays fixed at kDragInfoSize.
  info.prompt = std::u16string(2000, u'p');
  const std::vector<uint8_t> bytes = EncodeDragInfo(info);
  ASSERT_EQ(bytes.size(), kDragInfoSize);
  // Bytes 12 to 15 carry no field and must be written as zero.
  for (size_t reserved = 12; reserved < 16; ++reserved) EXPECT_EQ(bytes[reserved], 0);

  KVDragInfo read;
  ASSERT_TRUE(DecodeDragInfo(bytes.data(), bytes.size(), read));
  EXPECT_EQ(read.instance, info.instance);
  EXPECT_EQ(read.kind, kDragKindLibraryItem);
  EXPECT_EQ(read.sourceDocument, 42);
  EXPECT_EQ(read.grabX, -12.5);
  EXPECT_EQ(read.grabY, 3.25);
  EXPECT_EQ(read.itemId, 7);
  EXPECT_EQ(read.name, u"Ventil");
  EXPECT_EQ(read.prompt, std::u16string(kDragInfoPromptChars - 1, u'p'));

  // A block one byte short is refused, and the marker value 99 shows that the kind was not
  // overwritten on the way.
  KVDragInfo untouched;
  untouched.kind = 99;
  EXPECT_FALSE(DecodeDragInfo(bytes.data(), kDragInfoSize - 1, untouched));
  EXPECT_EQ(untouched.kind, 99);
  EXPECT_NE(ApplicationInstanceStamp(), 0);
}

}  // namespace
