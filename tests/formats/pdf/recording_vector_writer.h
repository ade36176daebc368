// A VectorWriter that writes nothing and keeps every call as one line of text ("MoveTo 10.00
// 20.00"), numbers to two decimals, so a test states the calls a drawing makes as a list.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "formats/pdf/export_records.h"
#include "formats/pdf/vector_writer.h"

// Turns a drawing into text that can be compared: each override formats its arguments into one
// line and hands it to Add, which appends it to m_calls, the only state. Calls returns that list
// whole and CallsNamed a filtered copy, both in call order. Lines pile up until Clear, so a
// recorder used for two drawings must be cleared between them. No order of calls is checked: a
// LineTo without a MoveTo is recorded like any other.
class RecordingVectorWriter : public VectorWriter {
 public:
  // The reference follows the live list, so later drawing calls and Clear change what it shows;
  // copy it to compare before and after.
  const std::vector<std::string>& Calls() const { return m_calls; }
  void Clear() { m_calls.clear(); }
  // The calls whose operation name is one of `names` ("MoveTo LineTo"), in order.
  std::vector<std::string> CallsNamed(std::string_view names) const {
    std::vector<std::string> picked;
    for (const std::string& call : m_calls) {
      // A line without arguments, such as "EoFill", has no space; find then gives npos and substr
      // takes the whole line.
      const std::string name = call.substr(0, call.find(' '));
      size_t at = names.find(name);
      while (at != std::string_view::npos) {
        const bool startsWord = at == 0 || names[at - 1] == ' ';
        const bool endsWord = at + name.size() == names.size() || names[at + name.size()] == ' ';
        if (startsWord && endsWord) break;
        // A hit inside a longer word must not hide a later whole one: in "MoveToX MoveTo" the hit
        // at 0 fails on the X, and the search goes on to 8.
        at = names.find(name, at + 1);
      }
      if (at != std::string_view::npos) picked.push_back(call);
    }
    return picked;
  }

  void BeginPage(int page) override { Add("BeginPage", {double(page)}, 0); }
  void EndPage(int page) override { Add("EndPage", {double(page)}, 0); }
  void MoveTo(double x, double y) override { Add("MoveTo", {x, y}); }
  void LineTo(double x, double y) override { Add("LineTo", {x, y}); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
    Add("CurveTo", {x1, y1, x2, y2, x3, y3});
  }
  void NewPath() override { Add("NewPath", {}); }
  void ClosePath() override { Add("ClosePath", {}); }
  void Stroke() override { Add("Stroke", {}); }
  void EoFill() override { Add("EoFill", {}); }
  void SetLineWidth(float width) override { Add("SetLineWidth", {width}); }
  void SetDash(const std::vector<float>& lengths) override {
    // An empty list leaves the bare line "SetDash".
    Add("SetDash", std::vector<double>(lengths.begin(), lengths.end()));
  }
  void SetLineCap(int cap) override { Add("SetLineCap", {double(cap)}, 0); }
  void SetLineJoin(int join) override { Add("SetLineJoin", {double(join)}, 0); }
  void SetPatternFill(float c0, float c1, float c2, float c3, int mode, int hatch) override {
    Add(Colour("SetPatternFill", c0, c1, c2, c3, mode) + " hatch " + std::to_string(hatch));
  }
  void SetColor(float c0, float c1, float c2, float c3, int mode, bool fill) override {
    Add(Colour(fill ? "SetColor fill" : "SetColor stroke", c0, c1, c2, c3, mode));
  }
  void SetShading(const GradientEntry& gradient) override {
    // Only the key is kept, so gradients that differ in colours or geometry alone give equal
    // lines.
    Add("SetShading " + std::to_string(gradient.key));
  }
  bool IsOpen() const override { return true; }
  void DrawImage(const ImageEntry& image, float x, float y, float width, float height,
                 float angle) override {
    Add("DrawImage " + std::to_string(image.key), {x, y, width, height, angle});
  }
  void BeginText() override { Add("BeginText", {}); }
  void EndText() override { Add("EndText", {}); }
  void SetFont(int key, float size) override { Add("SetFont " + std::to_string(key), {size}); }
  void ShowChar(float x, float y, int character, float angle) override {
    Add("ShowChar " + std::to_string(character), {x, y, angle});
  }
  void ShowString(float x, float y, const char16_t* text, float angle) override {
    std::string letters;
    // Null text counts as empty, and a surrogate pair gives two question marks.
    for (const char16_t* c = text; c != nullptr && *c != 0; ++c)
      letters += *c < 0x80 ? static_cast<char>(*c) : '?';
    Add("ShowString " + letters, {x, y, angle});
  }

 private:
  static std::string Number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // Small negatives round to a signed zero: -0.001 prints as "-0.00" and becomes "0.00", so
    // rounding noise does not break a comparison.
    if (out == "-0.00" || out == "-0") out.erase(0, 1);
    return out;
  }
  static std::string Colour(const char* name, float c0, float c1, float c2, float c3, int mode) {
    std::string line = name;
    if (mode == kColorModeCmyk) {
      for (float c : {c0, c1, c2, c3}) line += " " + Number(c, 2);
      return line + " cmyk";
    }
    // Outside CMYK mode c3 is dropped, so a difference there does not show.
    for (float c : {c0, c1, c2}) line += " " + Number(c, 2);
    return line + " rgb";
  }
  void Add(std::string line, const std::vector<double>& numbers = {}, int decimals = 2) {
    for (double n : numbers) line += " " + Number(n, decimals);
    m_calls.push_back(std::move(line));
  }

  std::vector<std::string> m_calls;
};
