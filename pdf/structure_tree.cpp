// SPDX-License-Identifier: MIT
#include "pdf/structure_tree.h"

#include "pdf/pdf_document.h"

namespace tolvane::print {

namespace {

// "<</S/P/P 12 0 R" up to the kids (/Type /StructElem may be left out).
std::string elementStart(std::string_view type, int parentId) {
  std::string out = "<</S/";
  out += type;
  out += "/P ";
  pdf::appendReference(out, parentId);
  return out;
}

void appendReferences(std::string& out, const std::vector<int>& ids) {
  out += '[';
  for (const int id : ids) {
    pdf::appendReference(out, id);
    out += ' ';
  }
  out += ']';
}

}  // namespace

int StructureTree::addPage(int pageId, const std::vector<ReadingRole>& roles) {
  // A page with no marked sequences gets no section and no parent-tree key.
  if (roles.empty()) return -1;
  // The root and the document element are reserved with the first marked page, but they are
  // written only by finish(); a rootId_ of 0 means no page has been marked so far.
  if (rootId_ == 0) {
    rootId_ = document_.reserveObject();
    documentElementId_ = document_.reserveObject();
  }
  const int sectionId = document_.reserveObject();
  std::vector<int> sectionKids;
  std::vector<int> listItems;
  int listId = 0;
  std::vector<int> elements;  // by MCID
  for (std::size_t mcid = 0; mcid < roles.size(); ++mcid) {
    const int elementId = document_.reserveObject();
    elements.push_back(elementId);
    const bool answer = roles[mcid] == ReadingRole::Answer;
    // The list is reserved at the page's first answer; problems hang directly under the section,
    // and answers hang under the list.
    if (answer && listId == 0) listId = document_.reserveObject();
    (answer ? listItems : sectionKids).push_back(elementId);
    // One buffer for all elements: they are many and small.
    std::string& element = element_;
    element.assign(answer ? "<</S/LI/P " : "<</S/P/P ");
    pdf::appendReference(element, answer ? listId : sectionId);
    element += "/Pg ";
    pdf::appendReference(element, pageId);
    element += "/K ";
    // /K with a bare integer ties the element to marked sequence `mcid` of page /Pg.
    pdf::appendInt(element, static_cast<std::int64_t>(mcid));
    element += ">>";
    document_.addObject(elementId, element);
  }
  // The list joins the section after every problem paragraph, whatever order problems and answers
  // came in.
  if (listId != 0) {
    std::string list = elementStart("L", sectionId) + "/K";
    appendReferences(list, listItems);
    document_.addObject(listId, list + ">>");
    sectionKids.push_back(listId);
  }
  std::string section = elementStart("Sect", documentElementId_) + "/K";
  appendReferences(section, sectionKids);
  document_.addObject(sectionId, section + ">>");
  sectionIds_.push_back(sectionId);

  // The page's entry of the parent tree: its elements by MCID.
  const int key = static_cast<int>(sectionIds_.size()) - 1;
  const int arrayId = document_.reserveObject();
  std::string array;
  // The array is indexed by MCID, because elements were pushed in MCID order.
  appendReferences(array, elements);
  document_.addObject(arrayId, array);
  parentTree_ += ' ';
  pdf::appendInt(parentTree_, key);
  parentTree_ += ' ';
  pdf::appendReference(parentTree_, arrayId);
  return key;
}

int StructureTree::finish() {
  // No marked page means no tree is written, and 0 tells the caller to leave out /StructTreeRoot.
  if (rootId_ == 0) return 0;
  std::string element = elementStart("Document", rootId_) + " /K ";
  appendReferences(element, sectionIds_);
  document_.addObject(documentElementId_, element + " >>");
  std::string root = "<< /Type /StructTreeRoot /K ";
  pdf::appendReference(root, documentElementId_);
  root += " /ParentTree << /Nums [";
  root += parentTree_;
  root += " ] >> /ParentTreeNextKey ";
  pdf::appendInt(root, static_cast<std::int64_t>(sectionIds_.size()));
  root += " >>";
  document_.addObject(rootId_, root);
  return rootId_;
}

}  // namespace tolvane::print
