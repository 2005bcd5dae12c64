/*
 * Turns a document's element tree and its pages' marked content into the objects of a tagged PDF,
 * along with the metadata, information dictionary and catalog. Within a part, elements are added
 * parents first, and a page is begun before content is marked on it. EndPart then writes both
 * lists out and clears them. Two lists of object numbers, top_ and page_maps_, outlive a part, and
 * Finish builds the document element and the parent tree from them. FinishTaggedPdf comes last,
 * once no more pages will follow.
 */
#include "platform/pdf/pdf_tags.h"

#include <charconv>
#include <cstdio>

#include "platform/pdf/pdf_renderer.h"

namespace vordane {
namespace {

// Leaves of the parent tree hold this many pages each.
constexpr size_t kPagesPerLeaf = 512;

// The parentheses belong to the result, so it goes into a dictionary as it stands. 5 March 2024,
// 09:07:02 gives (D:20240305090702), without a time zone.
std::string PdfDate(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "(D:%04d%02d%02d%02d%02d%02d)", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// The same moment in XMP's ISO 8601 form: 2024-03-05T09:07:02.
std::string XmpDate(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// The four replaced characters are ASCII, so the bytes of longer UTF-8 sequences pass through
// untouched. Apostrophes stay as they are, which XML allows in element content.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A 32-bit int takes at most 11 characters, so the conversion fits and its error code is not
// looked at. to_chars writes no terminator, hence the append by range.
void AppendInteger(std::string& out, int value) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

void AppendReference(std::string& out, int number) {
  AppendInteger(out, number);
  out += " 0 R";
}

// Leaves a blank after the last reference, which PDF permits before a closing bracket.
void AppendReferences(std::string& out, const std::vector<int>& numbers) {
  for (int number : numbers) {
    AppendReference(out, number);
    out += ' ';
  }
}

}  // namespace

// Both numbers are taken before their objects can be written, because EndPart names document_ as
// the parent of top elements long before Finish writes it.
PdfStructure::PdfStructure(PdfObjects& objects) : objects_(objects) {
  document_ = objects_.NewObject();
  root_ = objects_.NewObject();
  // A part of a 100-problem sheet has some 400 elements; a part's
  // elements are cleared, not freed, when it ends.
  tags_.reserve(512);
}

// A parent has to be added before its children: a parent index not yet in the part turns the
// element into a top one.
int PdfStructure::Add(DocumentTag tag) {
  const int index = static_cast<int>(tags_.size());
  if (tag.parent >= 0 && tag.parent < index) {
    tags_[static_cast<size_t>(tag.parent)].children.push_back(index);
  } else {
    tag.parent = kTopTag;
  }
  tags_.push_back(Element{std::move(tag), {}, {}});
  return index;
}

// Keys run through the whole file without gaps: with 3 maps written and 2 pages begun in this
// part, the next key is 5. EndPart appends the maps in the same order, so a key is also the map's
// index in page_maps_.
void PdfStructure::BeginPage(int page_object) {
  const int key = static_cast<int>(page_maps_.size() + pages_.size());
  pages_.push_back(Page{page_object, key, {}});
}

std::string PdfStructure::PageEntries() const {
  return " /StructParents " + std::to_string(pages_.empty() ? 0 : pages_.back().key) + " /Tabs /S";
}

// Records the link both ways, for the element's /K and for the page's map. MCIDs restart at 0 on
// each page and equal the position in mcids. A page must have been begun, and `tag` must be an
// index in the current part.
int PdfStructure::Mark(int tag) {
  Page& page = pages_.back();
  const int mcid = static_cast<int>(page.mcids.size());
  page.mcids.push_back(tag);
  tags_[static_cast<size_t>(tag)].content.emplace_back(page.object, mcid);
  return mcid;
}

// Elements take the first reserved numbers and page maps the ones after them, so an element can
// refer to a later one before its body exists. With 3 elements, 2 pages and `first` 20, the
// elements are 20 to 22 and the maps 23 and 24.
void PdfStructure::EndPart() {
  if (tags_.empty() && pages_.empty()) return;
  const int count = static_cast<int>(tags_.size() + pages_.size());
  const int first = objects_.ReserveCompressed(count);
  const auto number = [first](int index) { return first + index; };
  std::vector<std::string> bodies;
  bodies.reserve(static_cast<size_t>(count));
  for (const Element& element : tags_) {
    const DocumentTag& tag = element.tag;
    std::string body;
    body.reserve(64 + tag.alt.size() + tag.actual_text.size());
    // Written without the blanks PDF's delimiters make needless: a sheet's
    // structure is most of its file.
    body += "<</S/";
    body += TagRoleName(tag.role);
    body += "/P ";
    AppendReference(body, tag.parent == kTopTag ? document_ : number(tag.parent));
    // This body is not in the list yet, so the list's size is the element's own index.
    if (tag.parent == kTopTag) top_.push_back(number(static_cast<int>(bodies.size())));
    // The children: marked content (by MCID, on the element's page /Pg or
    // through a reference to another page) and elements.
    const size_t kids = element.content.size() + element.children.size();
    body += kids == 1 ? "/K " : "/K[";
    // The first content's page becomes the element's /Pg, and 0 means there is no content. Content
    // (7, 0), (7, 1), (9, 0) gives /K[0 1 <</Type/MCR/Pg 9 0 R/MCID 0>>]/Pg 7 0 R.
    const int page = element.content.empty() ? 0 : element.content[0].first;
    for (const auto& [on, mcid] : element.content) {
      if (on == page) {
        AppendInteger(body, mcid);
      } else {
        body += "<</Type/MCR/Pg ";
        AppendReference(body, on);
        body += "/MCID ";
        AppendInteger(body, mcid);
        body += ">>";
      }
      body += ' ';
    }
    for (int child : element.children) {
      AppendReference(body, number(child));
      body += ' ';
    }
    // Without kids the body ends in the opening bracket, so nothing is removed and /K[] results.
    if (body.back() == ' ') body.pop_back();
    if (kids != 1) body += "]";
    if (page != 0) {
      body += "/Pg ";
      AppendReference(body, page);
    }
    if (!tag.alt.empty()) {
      body += "/Alt";
      body += PdfTextString(tag.alt);
    }
    if (!tag.actual_text.empty()) {
      body += "/ActualText";
      body += PdfTextString(tag.actual_text);
    }
    if (tag.scope != HeaderScope::kNone) {
      body += tag.scope == HeaderScope::kRow ? "/A<</O/Table/Scope/Row>>"
                                             : "/A<</O/Table/Scope/Column>>";
    }
    body += ">>";
    bodies.push_back(std::move(body));
  }
  // The entry at position n is the element that owns MCID n, so an element marked twice on a page
  // appears twice.
  for (const Page& page : pages_) {
    std::string map = "[";
    map.reserve(2 + 10 * page.mcids.size());
    for (int tag : page.mcids) {
      AppendReference(map, number(tag));
      map += ' ';
    }
    if (map.back() == ' ') map.pop_back();
    map += "]";
    page_maps_.push_back(number(static_cast<int>(bodies.size())));
    bodies.push_back(std::move(map));
  }
  objects_.WriteCompressed(first, bodies);
  tags_.clear();
  pages_.clear();
}

// Ends the last part itself; if the caller already did, that call returns at once. The result
// starts with a blank because it is spliced into the catalog.
std::string PdfStructure::Finish() {
  EndPart();
  // The document element, its children one by one: a file of a thousand
  // sheets has two thousand.
  objects_.BeginObject(document_);
  objects_.Emit("<< /Type /StructElem /S /Document /P " + PdfReference(root_) + " /K [");
  std::string piece;
  for (size_t i = 0; i < top_.size(); ++i) {
    piece.clear();
    AppendReferences(piece, {top_[i]});
    objects_.Emit(piece);
  }
  objects_.Emit("] >>");
  objects_.EndObject();

  // The parent tree: a number tree from each page's key to its map, in
  // leaves of kPagesPerLeaf pages under one root.
  const auto nums = [this](size_t from, size_t to) {
    std::string text = "/Nums [";
    for (size_t key = from; key < to; ++key) {
      text += std::to_string(key) + " " + PdfReference(page_maps_[key]) + " ";
    }
    return text + "]";
  };
  const int tree = objects_.NewObject();
  if (page_maps_.size() <= kPagesPerLeaf) {
    objects_.WriteObject(tree, "<< " + nums(0, page_maps_.size()) + " >>");
  } else {
    std::vector<int> leaves;
    // The limits are inclusive while `to` is not. 1025 pages give leaves of keys 0 to 511, 512 to
    // 1023, and 1024 alone.
    for (size_t from = 0; from < page_maps_.size(); from += kPagesPerLeaf) {
      const size_t to = std::min(page_maps_.size(), from + kPagesPerLeaf);
      const int leaf = objects_.NewObject();
      objects_.WriteObject(leaf, "<< /Limits [" + std::to_string(from) + " " +
                                     std::to_string(to - 1) + "] " + nums(from, to) + " >>");
      leaves.push_back(leaf);
    }
    std::string kids = "<< /Kids [";
    AppendReferences(kids, leaves);
    objects_.WriteObject(tree, kids + "] >>");
  }
  // Keys start at 0 without gaps, so the number of maps is also the next free key.
  objects_.WriteObject(root_, "<< /Type /StructTreeRoot /K " + PdfReference(document_) +
                                  " /ParentTree " + PdfReference(tree) + " /ParentTreeNextKey " +
                                  std::to_string(page_maps_.size()) + " >>");
  return " /StructTreeRoot " + PdfReference(root_) + " /MarkInfo << /Marked true >>";
}

// The title is written even when empty, while author and subject are left out. The author goes
// into dc:creator; info.creator, the tool, goes into xmp:CreatorTool.
std::string XmpMetadata(const PdfInfo& info) {
  const auto alternative = [](const char* name, const std::string& text) {
    return "   <" + std::string(name) + "><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           XmlEscaped(text) + "</rdf:li></rdf:Alt></" + name + ">\n";
  };
  std::string xmp =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "  <rdf:Description rdf:about=\"\"\n"
      "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
      "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
      "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
      "    xmlns:pdfuaid=\"http://www.aiim.org/pdfua/ns/id/\">\n"
      "   <dc:format>application/pdf</dc:format>\n";
  xmp += alternative("dc:title", info.title);
  if (!info.author.empty()) {
    xmp += "   <dc:creator><rdf:Seq><rdf:li>" + XmlEscaped(info.author) +
           "</rdf:li></rdf:Seq></dc:creator>\n";
  }
  if (!info.subject.empty()) xmp += alternative("dc:description", info.subject);
  xmp += "   <dc:language><rdf:Bag><rdf:li>" + XmlEscaped(info.language) +
         "</rdf:li></rdf:Bag></dc:language>\n"
         "   <xmp:CreateDate>" +
         XmpDate(info.created) +
         "</xmp:CreateDate>\n"
         "   <xmp:CreatorTool>" +
         XmlEscaped(info.creator) +
         "</xmp:CreatorTool>\n"
         "   <pdf:Producer>" +
         XmlEscaped(kPdfCreator) +
         "</pdf:Producer>\n"
         "   <pdfuaid:part>1</pdfuaid:part>\n"
         "  </rdf:Description>\n"
         " </rdf:RDF>\n"
         "</x:xmpmeta>\n"
         "<?xpacket end=\"w\"?>";
  return xmp;
}

// Repeats values that XmpMetadata also writes, so a change to a field here needs the same change
// there for the two to agree.
std::string PdfInformation(const PdfInfo& info) {
  std::string information = "<< /Title " + PdfTextString(info.title);
  if (!info.author.empty()) information += " /Author " + PdfTextString(info.author);
  if (!info.subject.empty()) information += " /Subject " + PdfTextString(info.subject);
  information += " /Creator " + PdfTextString(info.creator) + " /Producer " +
                 PdfTextString(kPdfCreator) + " /CreationDate " + PdfDate(info.created) + " >>";
  return information;
}

// The structure is finished first because the catalog includes the entries it returns. The catalog
// and information numbers go to objects.Finish, whose result is returned.
bool FinishTaggedPdf(PdfObjects& objects, PdfStructure& structure, int pages, const PdfInfo& info) {
  const std::string tree = structure.Finish();
  const int metadata = objects.NewObject();
  objects.WritePlainStream(metadata, XmpMetadata(info), " /Type /Metadata /Subtype /XML");
  const int information = objects.NewObject();
  objects.WriteObject(information, PdfInformation(info));
  const int catalog = objects.NewObject();
  objects.WriteObject(catalog, "<< /Type /Catalog /Pages " + PdfReference(pages) + " /Metadata " +
                                   PdfReference(metadata) + tree + " /Lang " +
                                   PdfTextString(info.language) +
                                   " /ViewerPreferences << /DisplayDocTitle true >> >>");
  return objects.Finish(catalog, information);
}

}  // namespace vordane
