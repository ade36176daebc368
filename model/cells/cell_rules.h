// The conversion rules of the cells, by the kind of value a cell holds. An owning cell and its
// reference twin share them (only the boolean cells' text rule differs).
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"
#include "model/base/quick_string.h"

namespace kvcell {

// Reading. Integer, float and double cells truncate toward zero when read as integers. The
// reads between numbers are inline: drawing and point tests read placement cells by the million.
inline bool ToBool(bool v) { return v; }
inline bool ToBool(uint8_t v) { return v != 0; }
inline bool ToBool(int16_t v) { return v != 0; }
inline bool ToBool(int32_t v) { return v != 0; }
inline bool ToBool(float v) { return v != 0.0f; }
inline bool ToBool(double v) { return v != 0.0; }
bool ToBool(const std::u16string& v);  // equals "TRUE" ignoring case
bool ToBool(const KV_COLOR& v);

inline uint8_t ToByte(bool v) { return v ? 1 : 0; }
inline uint8_t ToByte(uint8_t v) { return v; }
inline uint8_t ToByte(int16_t v) { return static_cast<uint8_t>(v); }
inline uint8_t ToByte(int32_t v) { return static_cast<uint8_t>(v); }
uint8_t ToByte(float v);
uint8_t ToByte(double v);
uint8_t ToByte(const std::u16string& v);
uint8_t ToByte(const KV_COLOR& v);

inline int16_t ToShort(bool v) { return v ? 1 : 0; }
inline int16_t ToShort(uint8_t v) { return v; }
inline int16_t ToShort(int16_t v) { return v; }
inline int16_t ToShort(int32_t v) { return static_cast<int16_t>(v); }
int16_t ToShort(float v);
int16_t ToShort(double v);
int16_t ToShort(const std::u16string& v);
int16_t ToShort(const KV_COLOR& v);

inline int32_t ToInt(bool v) { return v ? 1 : 0; }
inline int32_t ToInt(uint8_t v) { return v; }
inline int32_t ToInt(int16_t v) { return v; }
inline int32_t ToInt(int32_t v) { return v; }
int32_t ToInt(float v);
int32_t ToInt(double v);
int32_t ToInt(const std::u16string& v);
int32_t ToInt(const KV_COLOR& v);

inline double ToDouble(bool v) { return v ? 1.0 : 0.0; }
inline double ToDouble(uint8_t v) { return v; }
inline double ToDouble(int16_t v) { return v; }
inline double ToDouble(int32_t v) { return v; }
inline double ToDouble(float v) { return v; }
inline double ToDouble(double v) { return v; }
double ToDouble(const std::u16string& v);
double ToDouble(const KV_COLOR& v);

inline float ToFloat(bool v) { return v ? 1.0f : 0.0f; }
inline float ToFloat(uint8_t v) { return v; }
inline float ToFloat(int16_t v) { return v; }
inline float ToFloat(int32_t v) { return static_cast<float>(v); }
inline float ToFloat(float v) { return v; }
float ToFloat(double v);
float ToFloat(const std::u16string& v);
float ToFloat(const KV_COLOR& v);

std::u16string ToText(bool v);
std::u16string ToText(uint8_t v);
std::u16string ToText(int16_t v);
std::u16string ToText(int32_t v);
std::u16string ToText(float v);
std::u16string ToText(double v);
std::u16string ToText(const std::u16string& v);
std::u16string ToText(const KV_COLOR& v);

// Numbers and booleans become colours by the number rule of their long value; texts are read as
// colour text.
KV_COLOR ToColor(const std::u16string& v);
KV_COLOR ToColor(const KV_COLOR& v);
template <class T>
KV_COLOR ToColor(const T& v) {
  return KV_COLOR::FromNumber(ToInt(v));
}

// Writing.
void FromBool(bool& v, bool b);
void FromBool(uint8_t& v, bool b);
void FromBool(int16_t& v, bool b);
void FromBool(int32_t& v, bool b);
void FromBool(float& v, bool b);
void FromBool(double& v, bool b);
void FromBool(std::u16string& v, bool b);
void FromBool(KV_COLOR& v, bool b);

void FromByte(bool& v, uint8_t n);
void FromByte(uint8_t& v, uint8_t n);
void FromByte(int16_t& v, uint8_t n);
void FromByte(int32_t& v, uint8_t n);
void FromByte(float& v, uint8_t n);
void FromByte(double& v, uint8_t n);
void FromByte(std::u16string& v, uint8_t n);  // the one character with that code
void FromByte(KV_COLOR& v, uint8_t n);

void FromInt(bool& v, int32_t n);  // shorts arrive sign-extended
void FromInt(uint8_t& v, int32_t n);
void FromInt(int16_t& v, int32_t n);
void FromInt(int32_t& v, int32_t n);
void FromInt(float& v, int32_t n);
void FromInt(double& v, int32_t n);
void FromInt(std::u16string& v, int32_t n);
void FromInt(KV_COLOR& v, int32_t n);

void FromDouble(bool& v, double x);  // floats arrive widened
void FromDouble(uint8_t& v, double x);
void FromDouble(int16_t& v, double x);
void FromDouble(int32_t& v, double x);
void FromDouble(float& v, double x);
void FromDouble(double& v, double x);
void FromDouble(std::u16string& v, double x);
void FromDouble(KV_COLOR& v, double x);

// `referenceBool`: a reference boolean cell takes only "TRUE" as true.
void FromText(bool& v, const std::u16string& s, bool referenceBool);
void FromText(uint8_t& v, const std::u16string& s);
void FromText(int16_t& v, const std::u16string& s);
void FromText(int32_t& v, const std::u16string& s);
void FromText(float& v, const std::u16string& s);
void FromText(double& v, const std::u16string& s);
void FromText(std::u16string& v, const std::u16string& s);
void FromText(KV_COLOR& v, const std::u16string& s);

// SetColor: a colour cell stores the colour, a text cell its formula text, the others its number.
void FromColor(KV_COLOR& v, const KV_COLOR& c);
void FromColor(std::u16string& v, const KV_COLOR& c);
template <class T>
void FromColor(T& v, const KV_COLOR& c) {
  FromInt(v, c.ToNumber());
}

}  // namespace kvcell
