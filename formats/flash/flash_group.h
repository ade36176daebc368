// A group of the document, and the root of every frame: it draws nothing and hands most
// operations to its members, which are clips of the frame like any object.
#pragma once

#include <vector>

#include "formats/flash/flash_object.h"

class CFlashGroup : public CFlashObject {
 public:
  void Define(CFlashMovie&) override {}
  int GetKind() const override { return 1; }
  void SetContainer(FDTSprite* sprite) override;
  int CountObjects() const override;
  void SetAlpha(int32_t alpha) override;
  void Place(CFlashMovie& movie, int32_t x, int32_t y, bool move) override;
  void Remove(CFlashMovie& movie) override;
  void PushContainer() override;
  void PopContainer() override;
  void PlaceWithEffects(CFlashMovie& movie) override;
  // The group's link goes to its members that have none of their own.
  void SetHyperLink(const CFlashHyperLink& link) override;

  void AddChild(CFlashObject* child) { m_children.push_back(child); }
  const std::vector<CFlashObject*>& Children() const { return m_children; }

 private:
  std::vector<CFlashObject*> m_children;  // owned by the frame
};
