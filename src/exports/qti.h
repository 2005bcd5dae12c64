#ifndef VORDANE_EXPORTS_QTI_H_
#define VORDANE_EXPORTS_QTI_H_

#include <memory>
#include <string>
#include <vector>

#include "exports/export_writer.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Sheets as a QTI 1.2 package, the zip that Canvas and other learning
// systems import: imsmanifest.xml and, for each sheet, one assessment
// (ID/ID.xml, ID from QuizIdentifier) with one numerical item per blank of
// each problem (see quiz_questions.h), scored when the answer is the value
// or within its tolerance. Identifiers come from the settings and the
// sheet number alone, so the same sheet always gives the same ones; the
// zip's entries carry a fixed date, so the same sheets give the same bytes.
std::string QtiPackage(const std::vector<SheetModel>& sheets);
std::unique_ptr<ExportWriter> StartQti();

}  // namespace vordane

#endif  // VORDANE_EXPORTS_QTI_H_
