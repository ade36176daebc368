// Every dialog reads a typed length or whole number the same way: a value it cannot take is
// refused with a message, the item keeps the focus with its text selected, and nothing is read.
#include <QLineEdit>
#include <QWidget>

#include "dialog_test_support.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "model/base/app_strings.h"

namespace {

// Types text into a single line edit and checks what ReadTypedInteger and ReadTypedField return
// and which message they show. The edit carries the item id kField, by which the readers find it
// on its parent m_page. Both tests clear the recorded messages before each case, so that exactly
// one message can be expected per refusal.
constexpr int32_t kField = 1031;

class LengthFieldsTest : public ::testing::Test {
 protected:
  LengthFieldsTest() {
    // The page owns the edit and deletes it, so the fixture keeps a plain pointer.
    m_edit = new QLineEdit(&m_page);
    SetDialogItemId(*m_edit, kField);
  }

  void Type(const char* text) { m_edit->setText(QString::fromUtf8(text)); }

  DialogTestScope scope;
  QWidget m_page;
  QLineEdit* m_edit = nullptr;
};

TEST_F(LengthFieldsTest, WholeNumbersInsideTheRangeAreTakenAndEverythingElseIsRefused) {
  const std::u16string rangeMessage = u"Undo Depth must be between 1 and 1000 ";
  struct Case {
    const char* typed;
    std::optional<int32_t> read;
  };
  // Both ends of the range are taken, and so are surrounding spaces and a plus sign. Digits
  // followed by letters, a fraction and a number too big for 32 bits are refused.
  const Case cases[] = {
      {"1", 1},          {"1000", 1000},   {" 25 ", 25},   {"+7", 7},     {"0", std::nullopt},
      {"1001", std::nullopt}, {"12ab", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt},
      {"99999999999999", std::nullopt}, {"-3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    scope.messageHost.messages.clear();
    Type(c.typed);
    EXPECT_EQ(ReadTypedInteger(&m_page, kField, 1, 1000, rangeMessage), c.read);
    if (c.read) {
      EXPECT_TRUE(scope.messageHost.messages.empty());
      continue;
    }
    ASSERT_EQ(scope.messageHost.messages.size(), 1u);
    EXPECT_EQ(scope.messageHost.messages[0].text, rangeMessage);
    // The whole text must be selected; for empty input both sides are empty.
    EXPECT_EQ(m_edit->selectedText(), m_edit->text());
  }
}

TEST_F(LengthFieldsTest, ALengthThatDoesNotParseIsRefusedWithTheNumberMessage) {
  constexpr int kMillimetres = 8;
  Type("12 mm");
  const std::optional<double> read = ReadTypedField(&m_page, kField, kMillimetres, 0.0);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(scope.messageHost.messages.empty());

  for (const char* typed : {"twelve", "-4 mm", ""}) {
    SCOPED_TRACE(typed);
    scope.messageHost.messages.clear();
    Type(typed);
    EXPECT_FALSE(ReadTypedField(&m_page, kField, kMillimetres, 0.0).has_value());
    ASSERT_EQ(scope.messageHost.messages.size(), 1u);
    // A length gets the program's fixed text, where the whole number test passes in its own.
    EXPECT_EQ(scope.messageHost.messages[0].text, GetAppString(kAppStringNumberNotValid));
  }
}

}  // namespace
