#ifndef VORDANE_PLATFORM_PDF_DOCUMENT_H_
#define VORDANE_PLATFORM_PDF_DOCUMENT_H_

#include <cairo.h>

#include "platform/pdf_renderer.h"

namespace vordane {

// What the PDF writers share: the document information, and the cairo
// stream callback that hands bytes to a PdfSink (the closure is the sink).
void SetPdfMetadata(cairo_surface_t* surface, const PdfInfo& info);
cairo_status_t WriteToPdfSink(void* closure, const unsigned char* data, unsigned int length);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_DOCUMENT_H_
