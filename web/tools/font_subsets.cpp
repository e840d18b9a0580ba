// SPDX-License-Identifier: MIT
#include "web/tools/font_subsets.h"

#include <hb-subset.h>
#include <hb.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "canvas/text_encoding.h"
#include "output/system_fonts.h"
#include "web/web_run.h"

namespace tolvane::web {
namespace {

// A deleter that calls the HarfBuzz destroy function given as its template argument, so each
// unique_ptr alias below frees its object with the matching destroy call when it leaves scope,
// including when a throw cuts the loop short.
template <auto destroy>
struct HbDeleter {
  template <typename T>
  void operator()(T* object) const {
    destroy(object);
  }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_destroy>>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_destroy>>;

// Drops every space from the family name and adds ".ttf"; for example "A B" becomes "AB.ttf".
std::string fileNameOf(const std::string& family) {
  std::string name;
  for (const char c : family)
    if (c != ' ') name += c;
  return name + ".ttf";
}

}  // namespace

// For each name in pageFontCharacters(), the installed font is found, loaded, cut down to that
// name's code points and written out. The first failure throws, and files already written stay in
// the folder.
std::vector<ShippedFont> writeFontSubsets(const std::filesystem::path& folder, const std::string& relativeFolder) {
  std::filesystem::create_directories(folder);
  std::vector<ShippedFont> shipped;
  for (const auto& [name, characters] : pageFontCharacters()) {
    const std::optional<print::FontFile> file = print::findFontFile(name);
    if (!file) throw std::runtime_error("no installed font stands in for " + std::string(name));
    // The _or_fail variant yields null instead of an empty blob, which is what makes this check
    // catch an unreadable file.
    const Blob blob(hb_blob_create_from_file_or_fail(file->path.c_str()));
    if (!blob) throw std::runtime_error("cannot read " + file->path);
    // The index picks the face inside a font collection file.
    const Face face(hb_face_create(blob.get(), file->index));
    const SubsetInput input(hb_subset_input_create_or_fail());
    // The set belongs to the subset input, so it is filled in place and freed with the input, not
    // on its own.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const char32_t c : print::toCodePoints(characters)) hb_set_add(unicodes, hb_codepoint_t(c));
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) throw std::runtime_error("cannot subset " + file->path);
    // The referenced blob keeps the subset bytes alive, so data stays valid until after the write
    // below.
    const Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    const std::string fileName = fileNameOf(file->family);
    std::ofstream out(folder / fileName, std::ios::binary);
    out.write(data, std::streamsize(length));
    if (!out) throw std::runtime_error("cannot write " + (folder / fileName).string());
    // Joined with '/' rather than the filesystem separator, because this path is read by the page,
    // not opened here.
    std::string relativePath = relativeFolder;
    relativePath.append("/").append(fileName);
    shipped.push_back({std::string(name), file->family, relativePath});
  }
  return shipped;
}

}  // namespace tolvane::web
