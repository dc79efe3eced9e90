#pragma once
// The ".fem" document file: the data version, then the model's body.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/FileRead.h"

class CMxDataMng;

// A document that cannot be opened or read, with the message for the user.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message that refuses a file of `size` bytes as too short to be a
// document, with where its data ends, or "" for a file long enough.
std::string CheckDocumentLength(size_t size);
// The message that refuses a data version, or "" for a version this program reads.
std::string CheckDocumentVersion(int version);

// Reads a whole document into a new model, through a window over the file.
// Throws DocumentError; the caller's open model is never touched, so a
// damaged file loses nothing. Only a regular file of at most `limit` bytes
// is read.
std::unique_ptr<CMxDataMng> LoadDocument(const std::string& path, size_t limit = vorn::kMaxDocumentBytes);
// The same from the bytes of a document, read in place.
std::unique_ptr<CMxDataMng> LoadDocumentBytes(std::string_view bytes);

// The bytes of the document of the current version.
std::string DocumentBytes(CMxDataMng& model);
// Writes the document straight into a temporary file beside the target,
// renamed over it when complete, so that a failed save leaves the old file
// whole; a target that is a symbolic link is saved through the link. Tells
// the user first when the model holds nodal time-function forces, which the
// document does not keep. Throws DocumentError.
void SaveDocument(CMxDataMng& model, const std::string& path);
