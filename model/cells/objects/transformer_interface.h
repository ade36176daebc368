// The coordinate conversion interface between an object's local frame, its parent's frame and the
// page (the world). It sits with the cells so that the owner interface of the common objects can
// be one; the placed objects and pages implement it (model/placed/transformer.h). The one-entry
// sine and cosine caches serve callers that are no transformer.
#pragma once

#include "model/base/geometry/plane_geometry.h"

struct KV_DQUAD;

// Implemented by placed objects (paints and groups through their placed part) and by pages,
// which are the world and convert nothing.
class CKVTransformer {
 public:
  virtual ~CKVTransformer() = default;

  virtual void LocalToParent(KV_DPOINT& point) = 0;
  KV_DPOINT LocalToParentPoint(KV_DPOINT point) {
    LocalToParent(point);
    return point;
  }
  // The own step first, then the parents' up to the page.
  virtual void LocalToWorld(KV_DPOINT& point) = 0;
  KV_DPOINT LocalToWorldPoint(KV_DPOINT point) {
    LocalToWorld(point);
    return point;
  }
  // The parents' steps first, then the own one.
  virtual void WorldToLocal(KV_DPOINT& point) = 0;
  KV_DPOINT WorldToLocalPoint(KV_DPOINT point) {
    WorldToLocal(point);
    return point;
  }
  virtual void ParentToLocal(KV_DPOINT& point) = 0;
  KV_DPOINT ParentToLocalPoint(KV_DPOINT point) {
    ParentToLocal(point);
    return point;
  }
  virtual double AngleToWorld(double angle) = 0;
  virtual double AngleFromWorld(double angle) = 0;
  // Toggles each flag for a set flip of the object and of every parent.
  virtual void FlipsToWorld(bool& flipX, bool& flipY) = 0;
  // The rectangle's corners (left, top), (right, top), (right, bottom), (left, bottom) in world
  // coordinates.
  void RectToWorldQuad(const KV_DRECT& rect, KV_DQUAD& quad);

 protected:
  // The sine and cosine of angle, computed again only when the angle differs from the last one
  // this transformer was asked for: turned objects that share one cache would evict each other
  // on every point of a page-wide pass.
  void SinCos(double angle, double& sine, double& cosine) {
    if (angle != m_turnAngle) {
      m_turnAngle = angle;
      ComputeSinCos(angle, m_turnSin, m_turnCos);
    }
    sine = m_turnSin;
    cosine = m_turnCos;
  }

 private:
  static void ComputeSinCos(double angle, double& sine, double& cosine);

  double m_turnAngle = 0.0;
  double m_turnSin = 0.0;
  double m_turnCos = 1.0;
};

// The caches remember the last angle asked for; an equal angle answers without computing. They
// are process-wide and used from the user-interface thread only.
double EasySin(double angle);
double EasyCos(double angle);
