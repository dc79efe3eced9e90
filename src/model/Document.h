#pragma once
// The ".fem" document file: the data version, then the model's body.
#include <memory>
#include <stdexcept>
#include <string>

class CMxDataMng;

// A document that cannot be opened or read, with the message for the user.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message that refuses a data version, or "" for a version this program reads.
std::string CheckDocumentVersion(int version);

// Reads a whole document into a new model. Throws DocumentError; the caller's
// open model is never touched, so a damaged file loses nothing.
std::unique_ptr<CMxDataMng> LoadDocument(const std::string& path);
std::unique_ptr<CMxDataMng> LoadDocumentBytes(const std::string& bytes);

// The bytes of the document of the current version.
std::string DocumentBytes(CMxDataMng& model);
// Writes the document through a temporary file, so that a failed save leaves
// the old file whole. Tells the user first when the model holds nodal
// time-function forces, which the document does not keep. Throws DocumentError.
void SaveDocument(CMxDataMng& model, const std::string& path);
