#ifndef VORDANE_APP_TYPESET_MAKE_H_
#define VORDANE_APP_TYPESET_MAKE_H_

#include <string>
#include <vector>

#include "platform/typeset_pdf.h"
#include "services/random_source.h"
#include "typeset/paper.h"
#include "worksheets/batch.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The typeset documents a batch's parts ask for.
TypesetParts TypesetPartsFor(const BatchRequest& request);

// Writes the batch's typeset documents (`parts`) as the PDF file `path` on
// `paper`, the keys with their worked steps when `key_steps`; each sheet is
// made when its pages are drawn. Empty when it worked, else the reason;
// `pages`, when given, gets the number of pages written.
std::string WriteTypesetBatch(const BatchRequest& request, TypesetParts parts, Paper paper,
                              const std::string& path, bool key_steps = false,
                              const FileWriteOptions& file_options = {}, size_t* pages = nullptr);

}  // namespace vordane

#endif  // VORDANE_APP_TYPESET_MAKE_H_
