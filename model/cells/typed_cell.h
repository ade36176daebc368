// The typed cells' shared body: one held value read and written through the conversion rules of
// its kind. Used by link_cells.h and ref_cells.h only.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "model/cells/cell_rules.h"
#include "model/cells/property.h"
#include "model/base/quick_string.h"

template <class T, int32_t Kind, class Base>
class KVTypedCell : public Base {
 public:
  using ValueType = T;

  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(Kind, kind); }
  int32_t GetKindCode() const override { return Kind; }

  bool GetBool() const override { return kvcell::ToBool(RuleValue()); }
  uint8_t GetByte() const override { return kvcell::ToByte(RuleValue()); }
  int16_t GetShort() const override { return kvcell::ToShort(RuleValue()); }
  int32_t GetInt() const override { return kvcell::ToInt(RuleValue()); }
  int32_t GetLong() const override { return kvcell::ToInt(RuleValue()); }
  float GetFloat() const override { return kvcell::ToFloat(RuleValue()); }
  double GetDouble() const override { return kvcell::ToDouble(RuleValue()); }
  std::u16string GetText() const override { return kvcell::ToText(RuleValue()); }
  KV_COLOR GetColor() const override { return kvcell::ToColor(RuleValue()); }

  void SetBool(bool b) override {
    Write([b](auto& v) { kvcell::FromBool(v, b); });
  }
  void SetByte(uint8_t n) override {
    Write([n](auto& v) { kvcell::FromByte(v, n); });
  }
  void SetShort(int16_t n) override {
    Write([n](auto& v) { kvcell::FromInt(v, n); });
  }
  void SetInt(int32_t n) override {
    Write([n](auto& v) { kvcell::FromInt(v, n); });
  }
  void SetLong(int32_t n) override {
    Write([n](auto& v) { kvcell::FromInt(v, n); });
  }
  void SetFloat(float x) override {
    Write([x](auto& v) { kvcell::FromDouble(v, x); });
  }
  void SetDouble(double x) override {
    Write([x](auto& v) { kvcell::FromDouble(v, x); });
  }
  void SetText(std::u16string s) override {
    // A text cell takes the text as it is given, without the copies of the rules' way.
    if constexpr (std::is_same_v<T, CQuickString>) {
      m_value.Assign(std::move(s));
    } else if constexpr (std::is_same_v<T, std::u16string>) {
      m_value = std::move(s);
    } else {
      Write([&s](auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>) {
          kvcell::FromText(v, s, std::is_base_of_v<CKVRefProperty, Base>);
        } else {
          kvcell::FromText(v, s);
        }
      });
    }
  }
  void SetColor(const KV_COLOR& c) override {
    Write([&c](auto& v) { kvcell::FromColor(v, c); });
  }

  // The value itself, without conversion.
  const T& GetValue() const { return m_value; }
  void SetValue(const T& value) { m_value = value; }

 protected:
  // The rules work on the plain text of a quick string.
  const auto& RuleValue() const {
    if constexpr (std::is_same_v<T, CQuickString>) {
      return m_value.Text();
    } else {
      return m_value;
    }
  }

  template <class F>
  void Write(F write) {
    if constexpr (std::is_same_v<T, CQuickString>) {
      std::u16string text = m_value.Text();
      write(text);
      m_value = text;
    } else {
      write(m_value);
    }
  }

  T m_value{};
};
