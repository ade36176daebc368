// How a vector link binds: to vector data its table holds, or to vector data made on the spot
// from a metafile or PICT file (by name or identity), from enhanced-metafile bits, or from a
// drawable and its text.
#include <exception>
#include <memory>
#include <string>

#include "model/base/file_failure.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource_table.h"

namespace {

// The text after the last '.' (the whole name without one), in upper case.
std::u16string UpperExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  std::u16string extension = dot == std::u16string::npos ? name : name.substr(dot + 1);
  for (char16_t& c : extension) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return extension;
}

bool IsMetafileExtension(const std::u16string& extension) {
  return extension == u"WMF" || extension == u"EMF";
}

bool IsPictExtension(const std::u16string& extension) {
  return extension == u"PICT" || extension == u"PCT";
}

std::unique_ptr<CKVResDataVF> ConvertedMetafile(const CKVResDataMF& metafile,
                                                const std::u16string& name) {
  auto vector = std::make_unique<CKVResDataVF>();
  const std::vector<uint8_t>& bits = metafile.GetBytes();
  if (!vector->ImportMetafile(name, bits.data(), bits.size())) return nullptr;
  return vector;
}

std::unique_ptr<CKVResDataVF> ConvertedMetafileById(const CKVResDataMF& metafile,
                                                    const CKVResourceID& id) {
  auto vector = std::make_unique<CKVResDataVF>();
  const std::vector<uint8_t>& bits = metafile.GetBytes();
  if (!vector->ImportMetafileById(id, bits.data(), bits.size())) return nullptr;
  return vector;
}

// The vector form of PICT data by identity: a copy of the conversion the table holds, else the
// PICT file named by the identity converted again. A copy or conversion that raises (it ran out
// of memory, say) tells the user "#ERROR!"; one that only refuses the picture stays silent.
std::unique_ptr<CKVResDataVF> PictVectorById(CKVResourceTable& table, const CKVResourceID& id) {
  auto* pict = static_cast<CKVResDataPICT*>(table.FindByIdentity(id, CKVResourceID::kKindPict));
  auto vector = std::make_unique<CKVResDataVF>();
  try {
    if (pict != nullptr && pict->m_vector != nullptr) {
      vector->CopyFrom(*pict->m_vector);
      // The copy is found again by the identity it was asked for.
      vector->AssignId(id);
    } else if (!vector->ImportPictById(id)) {
      return nullptr;
    }
  } catch (const std::exception&) {
    MessageHost().ShowMessage(u"#ERROR!");
    return nullptr;
  }
  return vector;
}

}  // namespace

bool CKVResIfcVF::BindByFileName(const std::u16string& path) {
  if (IsBound()) return true;
  if (m_table == nullptr) return false;
  if (CKVResourceData* found = m_table->FindByName(path, CKVResourceID::kKindVector)) {
    return BindFound(found);
  }
  const std::u16string extension = UpperExtension(path);
  std::unique_ptr<CKVResDataVF> vector;
  if (IsMetafileExtension(extension)) {
    // Metafile data the table holds is converted and kept; a file is read into data that lives
    // only for the conversion.
    auto* held =
        static_cast<CKVResDataMF*>(m_table->FindByName(path, CKVResourceID::kKindMetafile));
    CKVResDataMF read;
    if (held == nullptr && !read.LoadFromFile(path)) return false;
    vector = ConvertedMetafile(held != nullptr ? *held : read, path);
  } else if (IsPictExtension(extension)) {
    vector = std::make_unique<CKVResDataVF>();
    if (!vector->ImportPictFile(path)) return false;
  }
  // The table's Add counts the one use of this link.
  return vector != nullptr && BindNew(std::move(vector));
}

bool CKVResIfcVF::BindByIdentity(const CKVResourceID& id) {
  if (IsBound()) return true;
  if (m_table == nullptr) return false;
  if (CKVResourceData* found = m_table->FindByIdentity(id, CKVResourceID::kKindVector)) {
    return BindFound(found);
  }
  const std::u16string extension = UpperExtension(id.m_name);
  std::unique_ptr<CKVResDataVF> vector;
  if (id.GetKind() == CKVResourceID::kKindMetafile || IsMetafileExtension(extension)) {
    auto* held =
        static_cast<CKVResDataMF*>(m_table->FindByIdentity(id, CKVResourceID::kKindMetafile));
    CKVResDataMF read;
    if (held == nullptr && !read.LoadFromIdentity(id)) return false;
    vector = ConvertedMetafileById(held != nullptr ? *held : read, id);
  } else if (id.GetKind() == CKVResourceID::kKindPict || IsPictExtension(extension)) {
    vector = PictVectorById(*m_table, id);
  }
  return vector != nullptr && BindNew(std::move(vector));
}

bool CKVResIfcVF::BindFromMetafileBits(const uint8_t* bytes, int32_t length) {
  if (IsBound()) return true;
  if (m_table == nullptr) return false;
  CKVResDataMF metafile;
  if (!metafile.LoadFromEmfBits(bytes, length)) return false;
  std::unique_ptr<CKVResDataVF> vector = ConvertedMetafile(metafile, std::u16string());
  // Added like every other bound data, so it is counted, stored and found again on load; the
  // table gives it its identity.
  return vector != nullptr && BindNew(std::move(vector));
}

bool CKVResIfcVF::BindFromText(CKVPaint* object, CKVText* text) {
  if (IsBound()) return true;
  if (m_table == nullptr || object == nullptr) return false;
  auto vector = std::make_unique<CKVResDataVF>();
  if (!vector->BuildFromObject(*object, text)) return false;
  return BindNew(std::move(vector));
}
