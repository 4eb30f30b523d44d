// Every intermediate result an engine shows, copied out so that two engines that went through the
// same calls can be compared in one expression.
#pragma once

#include "RSEngine.h"

// Holds a snapshot of an engine's decoding state, filled by one function through the engine's
// const getters and compared as a whole. A caller takes it after a decode and can keep it across
// later calls, as the code field fuzz target does to check that the short Decode leaves the same
// results.
struct EngineResults {
  TPolynom syndrome, locator, roots, evaluator, derivative, values, checkSyndrome;
  TPolynom erasureLocator, modifiedSyndrome, errataLocator, errataRoots, errataEvaluator,
      errataDerivative, errataValues;
  TFrameBytes errorVector;
  // These have no initializers, so a count added here needs its own assignment in ResultsOf, or
  // the comparison reads an indeterminate value.
  int locatorDegree, rootCount, evaluatorDegree, derivativeDegree, correctedErrors,
      correctedErasures, erasureLocatorDegree, errataLocatorDegree, errataRootCount,
      errataEvaluatorDegree, errataDerivativeDegree;
  // Compares whole members, not just the coefficients up to each degree, so leftovers of stages a
  // decode did not reach count too; both engines therefore need the same call history.
  bool operator==(const EngineResults&) const = default;
};

inline EngineResults ResultsOf(const TMLXENGINE& e) {
  EngineResults c;
  e.GetSyndrome(c.syndrome);
  e.GetLocator(c.locator);
  e.GetRoots(c.roots);
  e.GetEvaluator(c.evaluator);
  e.GetDerivative(c.derivative);
  e.GetErrorValues(c.values);
  e.GetCheckSyndrome(c.checkSyndrome);
  e.GetErasureLocator(c.erasureLocator);
  e.GetModifiedSyndrome(c.modifiedSyndrome);
  e.GetErrataLocator(c.errataLocator);
  e.GetErrataRoots(c.errataRoots);
  e.GetErrataEvaluator(c.errataEvaluator);
  e.GetErrataDerivative(c.errataDerivative);
  e.GetErrataValues(c.errataValues);
  e.GetErrorVector(c.errorVector);
  c.locatorDegree = e.GetLocatorDegree();
  c.rootCount = e.GetRootCount();
  c.evaluatorDegree = e.GetEvaluatorDegree();
  c.derivativeDegree = e.GetDerivativeDegree();
  c.correctedErrors = e.GetCorrectedErrorCount();
  c.correctedErasures = e.GetCorrectedErasureCount();
  c.erasureLocatorDegree = e.GetErasureLocatorDegree();
  c.errataLocatorDegree = e.GetErrataLocatorDegree();
  c.errataRootCount = e.GetErrataRootCount();
  c.errataEvaluatorDegree = e.GetErrataEvaluatorDegree();
  c.errataDerivativeDegree = e.GetErrataDerivativeDegree();
  return c;
}
