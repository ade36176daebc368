// One row of the file-format registry and the extension entries of a row. Rows and entries are
// doubly linked chains: each node owns the nodes behind it, so deleting the head frees the chain.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CKVExtensionInfo {
 public:
  // Links itself in front of `next` (which may be null).
  CKVExtensionInfo(int32_t typeId, std::string extension, uint32_t macType, bool canOpen, bool canSave,
                   std::unique_ptr<CKVExtensionInfo> next);
  virtual ~CKVExtensionInfo();
  CKVExtensionInfo(const CKVExtensionInfo&) = delete;
  CKVExtensionInfo& operator=(const CKVExtensionInfo&) = delete;

  const std::string& GetExtension() const { return m_extension; }
  uint32_t GetMacType() const { return m_macType; }
  bool CanOpen() const { return m_canOpen; }
  bool CanSave() const { return m_canSave; }
  int32_t GetTypeId() const { return m_typeId; }
  const CKVExtensionInfo* GetPrevious() const { return m_previous; }
  const CKVExtensionInfo* GetNext() const { return m_next.get(); }

 private:
  std::string m_extension;  // lower case, without the dot
  uint32_t m_macType;       // four-character code, first character in the high byte; 0 for none
  bool m_canOpen;
  bool m_canSave;
  int32_t m_typeId;
  CKVExtensionInfo* m_previous = nullptr;  // not owned
  std::unique_ptr<CKVExtensionInfo> m_next;
};

class CKVFormatInfo {
 public:
  // Links itself in front of `next` (which may be null).
  CKVFormatInfo(uint32_t formatFlag, uint8_t qualityOption, uint8_t colourDepths, std::u16string filterText,
                std::unique_ptr<CKVExtensionInfo> extensions, std::unique_ptr<CKVFormatInfo> next);
  virtual ~CKVFormatInfo();
  CKVFormatInfo(const CKVFormatInfo&) = delete;
  CKVFormatInfo& operator=(const CKVFormatInfo&) = delete;

  const std::u16string& GetFilterText() const { return m_filterText; }
  uint32_t GetFormatFlag() const { return m_formatFlag; }
  const CKVExtensionInfo* GetExtensions() const { return m_extensions.get(); }
  // The row's default extension is its first entry; empty for a row without entries.
  std::string GetDefaultExtension() const;
  uint8_t GetQualityOption() const { return m_qualityOption; }
  uint8_t GetColourDepths() const { return m_colourDepths; }
  const CKVFormatInfo* GetPrevious() const { return m_previous; }
  const CKVFormatInfo* GetNext() const { return m_next.get(); }
  CKVFormatInfo* GetNext() { return m_next.get(); }

  // Puts `tail` behind this row, which must be the last one.
  void LinkTail(std::unique_ptr<CKVFormatInfo> tail);

 private:
  std::u16string m_filterText;
  uint32_t m_formatFlag;
  std::unique_ptr<CKVExtensionInfo> m_extensions;
  uint8_t m_qualityOption;  // non-zero when the format takes a compression quality
  uint8_t m_colourDepths;   // 1 black and white, 2 grayscale, 4 indexed palette, 8 true colour
  CKVFormatInfo* m_previous = nullptr;  // not owned
  std::unique_ptr<CKVFormatInfo> m_next;
};
