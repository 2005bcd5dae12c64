#ifndef VORDANE_PLATFORM_PDF_PDF_TAGS_H_
#define VORDANE_PLATFORM_PDF_PDF_TAGS_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pdf/pdf_objects.h"
#include "services/clock.h"
#include "services/document_tags.h"

namespace vordane {

struct PdfInfo;

// A tagged PDF's logical structure, written as the document is: the
// elements of each part (a worksheet, a key, a page of a raw stream) and
// the map from each page's marked content back to its elements go out when
// the part ends, so that memory holds one part whatever the file's length.
// The root element (Document) and the tree's root and parent tree are
// written at the end.
class PdfStructure {
 public:
  explicit PdfStructure(PdfObjects& objects);

  // Adds an element of the current part (a DocumentTag whose parent is an
  // index within the part, or kTopTag); returns its index.
  int Add(DocumentTag tag);
  int size() const { return static_cast<int>(tags_.size()); }
  // The structure type's name of element `tag` of the current part.
  std::string_view RoleOf(int tag) const {
    return TagRoleName(tags_[static_cast<size_t>(tag)].tag.role);
  }

  // A page of the current part begins; its dictionary gets
  // PageEntries(). `page_object` is the page's object number.
  void BeginPage(int page_object);
  // The entries of the page begun last: its key into the parent tree.
  std::string PageEntries() const;
  // Content of element `tag` on the page begun last: the MCID for its
  // marked-content sequence.
  int Mark(int tag);

  // Writes the part's elements and its pages' maps; the next elements
  // belong to a new part.
  void EndPart();

  // Writes the rest of the tree (the document element, the tree's root,
  // the parent tree); returns the catalog's entries for it.
  std::string Finish();

 private:
  struct Element {
    DocumentTag tag;
    std::vector<int> children;
    std::vector<std::pair<int, int>> content;  // (page object, MCID)
  };
  struct Page {
    int object = 0;
    int key = 0;
    std::vector<int> mcids;  // the element of each MCID
  };

  PdfObjects& objects_;
  int document_ = 0;  // the Document element's object
  int root_ = 0;      // the StructTreeRoot's
  std::vector<Element> tags_;
  std::vector<Page> pages_;
  // For the whole file: the elements below the document, and each page's
  // map, by key.
  std::vector<int> top_;
  std::vector<int> page_maps_;
};

// The document's XMP metadata: its title, author, subject, dates and tool,
// and the PDF/UA-1 identification.
std::string XmpMetadata(const PdfInfo& info);

// The information dictionary's body.
std::string PdfInformation(const PdfInfo& info);

// Writes what every tagged document of Vordane ends with: the structure's
// root, the metadata, the information, the catalog (the pages `pages`, the
// language, the title shown as the window's title) and the
// cross-references. False when the sink failed at any point.
bool FinishTaggedPdf(PdfObjects& objects, PdfStructure& structure, int pages, const PdfInfo& info);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PDF_TAGS_H_
