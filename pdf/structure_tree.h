// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace tolvane::print {

class PdfDocument;

// The structure tree of a tagged document, written page by page: a section a
// page holding a paragraph per problem, then the answers as a list with an
// item per answer; each paragraph and item is one marked-content sequence of its page.
class StructureTree {
 public:
  explicit StructureTree(PdfDocument& document) : document_(document) {}

  // The elements of page `pageId`, whose marked sequences (MCID 0, 1, …) have
  // these roles; returns the page's /StructParents key, or -1 when it has none.
  int addPage(int pageId, const std::vector<ReadingRole>& roles);
  // Writes the root and the document element; returns the root's number, or
  // 0 when no page had marked text.
  int finish();

 private:
  PdfDocument& document_;
  int rootId_ = 0;
  int documentElementId_ = 0;
  std::vector<int> sectionIds_;
  std::string parentTree_;  // the /Nums entries: a page's key and its array of elements
  std::string element_;     // the element being written
};

}  // namespace tolvane::print
