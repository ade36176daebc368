#include "platform/locale_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "platform/text_encoding.h"

namespace kvplatform {

namespace {

class SystemLocale {
 public:
  SystemLocale() : m_locale(newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0))) {
    if (m_locale != static_cast<locale_t>(0)) {
      const char* codeset = nl_langinfo_l(CODESET, m_locale);
      m_utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    }
  }
  ~SystemLocale() {
    if (m_locale != static_cast<locale_t>(0)) freelocale(m_locale);
  }
  SystemLocale(const SystemLocale&) = delete;
  SystemLocale& operator=(const SystemLocale&) = delete;

  bool Valid() const { return m_locale != static_cast<locale_t>(0); }

  // The item as UTF-16; empty when the locale has none.
  std::u16string Item(nl_item item) const {
    const char* text = nl_langinfo_l(item, m_locale);
    if (text == nullptr) return std::u16string();
    if (m_utf8) return Utf8ToUtf16String(text);
    std::u16string out;
    for (const char* p = text; *p != '\0'; ++p) out += static_cast<char16_t>(static_cast<unsigned char>(*p));
    return out;
  }

 private:
  locale_t m_locale;
  bool m_utf8 = false;
};

void SetIfPresent(std::u16string& field, const std::u16string& value) {
  if (!value.empty()) field = value;
}

// Reads a strftime date pattern ("%m/%d/%y", "%d.%m.%Y", "%Y-%m-%d"): the order of its fields,
// the separator between them and the same pattern in the script's notation.
void ReadDatePattern(const std::u16string& pattern, LocaleSettings& settings) {
  std::u16string order;
  std::u16string separator;
  std::u16string script;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size()) {
      const char16_t code = pattern[++i];
      switch (code) {
        case u'd': case u'e': order += u'd'; script += u"dd"; break;
        case u'm': order += u'm'; script += u"mm"; break;
        case u'y': order += u'y'; script += u"yy"; break;
        case u'Y': order += u'y'; script += u"yyyy"; break;
        default: return;  // a form the record cannot hold: keep the defaults
      }
    } else {
      if (order.size() == 1 && separator.empty()) separator += pattern[i];
      script += pattern[i];
    }
  }
  if (order == u"mdy") {
    settings.dateOrder = 0;
  } else if (order == u"dmy") {
    settings.dateOrder = 1;
  } else if (order == u"ymd") {
    settings.dateOrder = 2;
  } else {
    return;
  }
  if (!separator.empty()) settings.dateSeparator = separator;
  settings.shortDateFormat = script;
}

}  // namespace

LocaleSettings ReadSystemLocale() {
  LocaleSettings settings;
  const SystemLocale locale;
  if (!locale.Valid()) return settings;
  static constexpr nl_item kDays[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
  static constexpr nl_item kShortDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
  static constexpr nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                          MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  static constexpr nl_item kShortMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                               ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  for (int i = 0; i < 7; ++i) {
    SetIfPresent(settings.dayNames[static_cast<size_t>(i)], locale.Item(kDays[i]));
    SetIfPresent(settings.shortDayNames[static_cast<size_t>(i)], locale.Item(kShortDays[i]));
  }
  for (int i = 0; i < 12; ++i) {
    SetIfPresent(settings.monthNames[static_cast<size_t>(i)], locale.Item(kMonths[i]));
    SetIfPresent(settings.shortMonthNames[static_cast<size_t>(i)], locale.Item(kShortMonths[i]));
  }
  SetIfPresent(settings.amDesignator, locale.Item(AM_STR));
  SetIfPresent(settings.pmDesignator, locale.Item(PM_STR));
  ReadDatePattern(locale.Item(D_FMT), settings);
  const std::u16string time = locale.Item(T_FMT);
  for (size_t i = 0; i + 2 < time.size(); ++i) {
    if (time[i] == u'%' && (time[i + 1] == u'H' || time[i + 1] == u'I') && time[i + 2] != u'%') {
      settings.timeSeparator = std::u16string(1, time[i + 2]);
      break;
    }
  }
  settings.timeFormat = u"h" + settings.timeSeparator + u"mm" + settings.timeSeparator + u"ss";
  SetIfPresent(settings.decimalSeparator, locale.Item(RADIXCHAR));
  settings.thousandsSeparator = locale.Item(THOUSEP);
  return settings;
}

}  // namespace kvplatform
