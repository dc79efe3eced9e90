/*
 * Writes drawn pages as a complete PDF through a callback that takes the bytes in file order.
 * ObjectWriter counts what it is given, so that End can list where the numbered objects begin. For
 * a single page the canvas is finished first and its pieces are then compressed in parallel; for
 * several pages the pieces pass through PieceDeflater and out while drawing goes on, and the
 * definitions, fonts and shared objects follow at the end. An object may be referred to before it
 * is written, but every number handed out must be written before End.
 */
#include "platform/PdfFile.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Workers.h"

namespace vorn {
namespace {

std::string InfoDictionary(const PdfInfo& info) {
  std::string entries;
  if (!info.title.empty()) entries += " /Title " + PdfHexText(info.title);
  if (!info.creator.empty()) entries += " /Creator " + PdfHexText(info.creator);
  // The date goes in as it stands, so it must hold no backslash and no unbalanced parenthesis,
  // which would change where the literal string ends.
  if (!info.created.empty()) entries += " /CreationDate (" + info.created + ")";
  return "<<" + entries + " >>";
}

// The stream dictionary of a definition, without its length.
std::string DefinitionDictionary(const PdfCanvas::Definition& d, const PdfCanvas& page) {
  const std::string box = "/BBox [" + PdfReal(d.box[0]) + " " + PdfReal(d.box[1]) + " " + PdfReal(d.box[2]) + " " +
                          PdfReal(d.box[3]) + "]";
  // The dictionary stays open here, and ObjectWriter::Packed adds the filter, the length and the
  // closing brackets. A pattern of paint type 2 carries no colour of its own; the page names one
  // with each use, through the colour space PCSp. Its cells repeat every 8 units, and the matrix
  // scales these to the printer's device pixels.
  return d.pattern ? "<< /Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 " + box +
                         " /XStep 8 /YStep 8 /Matrix " + page.PatternMatrix() + " /Resources << >>"
                   : "<< /Type /XObject /Subtype /Form " + box;
}

// The bytes compressed at the level, through a buffer kept for the next call.
std::string Deflate(const std::string& bytes, int level, std::vector<Bytef>& buffer) {
  // Goes in as the room available and comes back as the length really used. The buffer only grows,
  // so only the first `size` bytes belong to this call.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  if (buffer.size() < size) buffer.resize(size);
  if (compress2(buffer.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                level) != Z_OK)
    throw std::runtime_error("The page could not be compressed.");
  return std::string(reinterpret_cast<const char*>(buffer.data()), size);
}

// With a buffer of its own, so that calls may run at the same time, as WritePdf makes them.
std::string Deflate(const std::string& bytes, int level) {
  std::vector<Bytef> buffer;
  return Deflate(bytes, level, buffer);
}

// Compresses the pieces of the pages on threads of its own while the next
// ones are drawn, and gives them back in their order. Without threads (one
// processor, or no compression) a piece is compressed as it comes.
class PieceDeflater {
 public:
  explicit PieceDeflater(int level) : m_nLevel(level) {
    // One worker is left for the drawing thread: of 2 workers 1 compresses, of 8 only kMostThreads
    // do, and with 1 worker no thread is started.
    const int threads = level > 0 ? std::min(WorkerCount() - 1, kMostThreads) : 0;
    for (int t = 0; t < threads; ++t) m_threads.emplace_back([this] { Serve(); });
  }
  // Pieces no thread has begun are dropped; one being compressed is finished first, since the join
  // waits for it. The flag is set under the mutex so that a thread about to wait cannot miss it.
  ~PieceDeflater() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bStopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
  }

  void Push(std::string&& piece) {
    if (m_threads.empty()) {
      // Marked done at once, so TakeFirst never waits for it. A failure to compress is thrown from
      // here instead of from TakeFirst.
      m_pieces.push_back({m_nLevel > 0 ? Deflate(piece, m_nLevel, m_buffer) : std::move(piece), {}, true, {}});
      return;
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_pieces.push_back({std::move(piece), {}, false, {}});
    }
    m_wake.notify_one();
  }
  // Reads without the lock because the threads change only the pieces, not the queue's length.
  // Push, Queued and TakeFirst must therefore be called from one thread.
  size_t Queued() const { return m_pieces.size(); }
  bool FirstDone() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_pieces.empty() && m_pieces.front().done;
  }
  // The first piece queued, compressed: waits for it.
  std::string TakeFirst() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The queue must not be empty, as front() is read straight away. A later piece may be done
    // sooner, but it waits here for its turn.
    m_done.wait(lock, [this] { return m_pieces.front().done; });
    Piece first = std::move(m_pieces.front());
    m_pieces.pop_front();
    // A failure from a thread surfaces here, in the caller's thread, after the piece has left the
    // queue.
    if (first.failure) std::rethrow_exception(first.failure);
    return std::move(first.bytes);
  }

 private:
  struct Piece {
    std::string bytes;  // as drawn, then compressed
    std::exception_ptr failure;
    bool done = false;
    bool taken = false;  // by a thread
  };

  // The loop of one thread: it claims the first piece not taken, compresses it without the lock
  // and marks it done under the lock. An exception must not leave the thread, which would end the
  // program, so it is kept in the piece for TakeFirst.
  void Serve() {
    std::vector<Bytef> buffer;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      auto next = m_pieces.end();
      m_wake.wait(lock, [&] {
        // Searched afresh at each wake, because a push makes older deque iterators invalid and
        // another thread may have claimed the piece meanwhile.
        next = std::find_if(m_pieces.begin(), m_pieces.end(), [](const Piece& p) { return !p.taken; });
        return m_bStopping || next != m_pieces.end();
      });
      if (m_bStopping) return;
      Piece& piece = *next;  // stays in place while others are added behind it
      piece.taken = true;
      // The piece can be read unlocked: being taken keeps other threads off, and TakeFirst does
      // not remove it before it is done.
      lock.unlock();
      std::string packed;
      std::exception_ptr failure;
      try {
        packed = Deflate(piece.bytes, m_nLevel, buffer);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      piece.bytes = std::move(packed);
      piece.failure = failure;
      piece.done = true;
      m_done.notify_all();
    }
  }

  static constexpr int kMostThreads = 3;
  const int m_nLevel;
  std::vector<Bytef> m_buffer;  // without threads
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::deque<Piece> m_pieces;
  bool m_bStopping = false;
  std::vector<std::thread> m_threads;
};

// Writes numbered objects and keeps their places for the cross-reference
// table; streams are compressed at the level given (0: written as they are).
class ObjectWriter {
 public:
  ObjectWriter(const std::function<void(std::string_view)>& write, int level) : m_write(write), m_nLevel(level) {}

  // Small pieces go out together.
  void Put(std::string_view bytes) {
    // Counts held bytes too, so m_nAt is the file offset of the next byte whether or not the
    // earlier ones have gone out. The output must therefore begin at the start of the file.
    m_nAt += bytes.size();
    if (m_strHeld.size() + bytes.size() <= kHeldBytes) {
      m_strHeld += bytes;
      return;
    }
    // What is held goes first to keep the order. With 60000 bytes held, 10000 more exceed 65536:
    // the 60000 go out and the 10000 are held. A piece of 100000 would go straight to the
    // callback.
    Flush();
    if (bytes.size() < kHeldBytes) m_strHeld = bytes;
    else m_write(bytes);
  }
  void Flush() {
    if (!m_strHeld.empty()) m_write(m_strHeld);
    m_strHeld.clear();
  }
  void Object(int number, const std::string& body) {
    Begin(number);
    Put(body);
    Put("\nendobj\n");
  }
  // A stream of the bytes, compressed here.
  void Stream(int number, const std::string& dictionary, const std::string& bytes) {
    if (m_nLevel > 0) Packed(number, dictionary, Deflate(bytes, m_nLevel, m_buffer));
    else Packed(number, dictionary, bytes);
  }
  // A stream of bytes compressed already at the writer's level.
  void Packed(int number, const std::string& dictionary, const std::string& bytes) {
    Begin(number);
    Put(dictionary + (m_nLevel > 0 ? " /Filter /FlateDecode" : "") + " /Length " + std::to_string(bytes.size()) +
        " >>\nstream\n");
    Put(bytes);
    Put("\nendstream\nendobj\n");
  }
  // Needs every number from 1 to the highest used to have been written, with 1 the info and 2 the
  // catalog. The table has one entry more than there are objects, for the free entry 0.
  void End() {
    const size_t xref = m_nAt;
    std::string table = "xref\n0 " + std::to_string(m_aPlaces.size() + 1) + "\n0000000000 65535 f \n";
    char line[24];
    for (size_t place : m_aPlaces) {
      // Each entry must take exactly 20 bytes, the space before the line end included, because
      // readers find entries by multiplying.
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", place);
      table += line;
    }
    table += "trailer\n<< /Size " + std::to_string(m_aPlaces.size() + 1) + " /Info 1 0 R /Root 2 0 R >>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
    Put(table);
    Flush();
  }

 private:
  void Begin(int number) {
    // Objects may come in any order; the table grows to the highest number so far, and number n is
    // kept at index n - 1.
    if (m_aPlaces.size() < static_cast<size_t>(number)) m_aPlaces.resize(static_cast<size_t>(number));
    m_aPlaces[static_cast<size_t>(number) - 1] = m_nAt;
    Put(std::to_string(number) + " 0 obj\n");
  }

  static constexpr size_t kHeldBytes = 64 * 1024;
  // Held by reference, so the function must outlive the writer.
  const std::function<void(std::string_view)>& m_write;
  const int m_nLevel;
  std::vector<Bytef> m_buffer;
  std::string m_strHeld;
  size_t m_nAt = 0;
  std::vector<size_t> m_aPlaces;
};

}  // namespace

void WritePdf(PdfCanvas& page, const PdfInfo& info, int level, const std::function<void(std::string_view)>& write) {
  // Must come before the definitions are read, as ending the page completes what it refers to.
  const std::vector<std::string>& pieces = page.Finish();
  std::vector<std::string> packed(level > 0 ? pieces.size() : 0);
  if (level > 0)
    ParallelFor(static_cast<int>(pieces.size()), [&](int i) { packed[i] = Deflate(pieces[i], level); });

  const auto& definitions = page.Definitions();
  constexpr int kFirstDefinition = 6;
  // With 3 definitions and 2 pieces, the definitions are objects 6 to 8 and the pieces 9 and 10.
  const int firstPiece = kFirstDefinition + static_cast<int>(definitions.size());

  ObjectWriter out(write, level);
  out.Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  out.Object(1, InfoDictionary(info));
  out.Object(2, "<< /Type /Catalog /Pages 3 0 R >>");
  out.Object(3, "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");

  std::string patterns, forms, contents;
  const auto reference = [](std::string& list, int object) {
    list.append(" ").append(std::to_string(object)).append(" 0 R");
  };
  for (size_t i = 0; i < definitions.size(); ++i) {
    std::string& list = definitions[i].pattern ? patterns : forms;
    list.append(" /").append(definitions[i].name);
    reference(list, kFirstDefinition + static_cast<int>(i));
  }
  // The order of the references is the order in which a reader joins the pieces, so it must stay
  // that of the drawing.
  for (size_t i = 0; i < pieces.size(); ++i) reference(contents, firstPiece + static_cast<int>(i));
  const PdfPageFrame& frame = page.Frame();
  out.Object(4, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 " + PdfReal(frame.width) + " " + PdfReal(frame.height) +
                    "]\n/Resources << /ExtGState << /GSa 5 0 R >> /ColorSpace << /PCSp [/Pattern /DeviceRGB] >>"
                    " /Pattern <<" + patterns + " >>\n/XObject <<" + forms + " >> >>\n/Contents [" +
                    contents.substr(1) + "] >>");
  // Stroke adjustment, as the printer's own output asks for it.
  out.Object(5, "<< /Type /ExtGState /SA true /SM 0.02 /ca 1.0 /CA 1.0 /AIS false /SMask /None >>");

  for (size_t i = 0; i < definitions.size(); ++i) {
    const PdfCanvas::Definition& d = definitions[i];
    out.Stream(kFirstDefinition + static_cast<int>(i), DefinitionDictionary(d, page), d.body);
  }
  for (size_t i = 0; i < pieces.size(); ++i)
    out.Packed(firstPiece + static_cast<int>(i), "<<", level > 0 ? packed[i] : pieces[i]);
  out.End();
}

void WritePdfPages(PdfCanvas& canvas, const PdfTextFonts* fonts, int pages, const std::function<void(int)>& draw,
                   const PdfInfo& info, int level, const std::function<void(std::string_view)>& write) {
  // Objects 1 to 5 keep fixed numbers but are written last: the resources and the page list are
  // complete only after the last page.
  constexpr int kResources = 4, kState = 5, kFirstPage = 6;
  ObjectWriter out(write, level);
  out.Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  int next = kFirstPage;
  std::string kids;
  const PdfPageFrame& frame = canvas.Frame();
  const std::string mediaBox = "[0 0 " + PdfReal(frame.width) + " " + PdfReal(frame.height) + "]";

  // The pieces are compressed as they are cut, while the page goes on, and
  // written in their order as they are done; few wait at any time.
  PieceDeflater deflater(level);
  const size_t mostWaiting = 8;
  std::deque<int> waiting;  // the object numbers of the pieces in the deflater
  const auto writeDone = [&](bool all) {
    // Writes from the front while the first piece is done. With more than 8 queued it waits for
    // the first, which holds the drawing back and bounds the memory; with `all` it waits until
    // none is left.
    while (!waiting.empty() && (all || deflater.Queued() > mostWaiting || deflater.FirstDone())) {
      out.Packed(waiting.front(), "<<", deflater.TakeFirst());
      waiting.pop_front();
    }
  };
  std::string contents;
  // Unhooks the canvas even when drawing throws. Declared after everything the hook refers to, it
  // is destroyed first, so the canvas never keeps a hook into dead variables.
  struct Unhook {
    PdfCanvas& canvas;
    ~Unhook() { canvas.SendPieces(nullptr); }
  } unhook{canvas};
  canvas.SendPieces([&](std::string&& piece) {
    contents.append(" ").append(std::to_string(next)).append(" 0 R");
    // The number is given when the piece is cut, not when it is written, so the page can list it
    // while it is still being compressed. `waiting` and the deflater's queue stay in step, front
    // for front.
    waiting.push_back(next++);
    deflater.Push(std::move(piece));
    writeDone(false);
  });
  for (int page = 1; page <= pages; ++page) {
    // Taken before drawing, so the page's number comes before those of its pieces: page 1 with two
    // pieces is object 6 with 7 and 8, and page 2 is 9.
    const int pageObject = next++;
    contents.clear();
    draw(page);
    // Ending the page sends that piece through the hook, so `contents` is complete only after this
    // call.
    canvas.TakePage();  // its last piece
    kids += " " + std::to_string(pageObject) + " 0 R";
    out.Object(pageObject, "<< /Type /Page /Parent 3 0 R /MediaBox " + mediaBox + " /Resources " +
                               std::to_string(kResources) + " 0 R /Contents [" + contents.substr(1) + "] >>");
  }
  writeDone(true);

  std::string patterns, forms, fontList;
  const auto& definitions = canvas.Definitions();
  // All pages share one resource dictionary, so each definition is written once, however many
  // pages use it.
  for (const PdfCanvas::Definition& d : definitions) {
    const int number = next++;
    (d.pattern ? patterns : forms) += " /" + d.name + " " + std::to_string(number) + " 0 R";
    out.Stream(number, DefinitionDictionary(d, canvas), d.body);
  }
  const int fontCount = fonts ? static_cast<int>(fonts->Fonts().size()) : 0;
  for (int f = 0; f < fontCount; ++f) {
    const auto& chars = fonts->Fonts()[f].chars;
    // The run of numbers is reserved first because the font's dictionary refers to objects written
    // after it. If `next` is 20 and the font has 2 characters, the dictionary is 20, the Unicode
    // map 21, the glyph procedures 22 and 23, and `next` becomes 24.
    const int dictionary = next++, toUnicode = next++, firstProc = next;
    next += static_cast<int>(chars.size());
    fontList += " /" + PdfTextFonts::Name(f) + " " + std::to_string(dictionary) + " 0 R";
    out.Object(dictionary, fonts->Dictionary(f, firstProc, toUnicode));
    out.Stream(toUnicode, "<<", fonts->ToUnicode(f));
    for (size_t i = 0; i < chars.size(); ++i) out.Stream(firstProc + static_cast<int>(i), "<<", chars[i].proc);
  }
  out.Object(kResources, "<< /ExtGState << /GSa " + std::to_string(kState) +
                             " 0 R >> /ColorSpace << /PCSp [/Pattern /DeviceRGB] >> /Pattern <<" + patterns +
                             " >>\n/XObject <<" + forms + " >>\n/Font <<" + fontList + " >> >>");
  out.Object(kState, "<< /Type /ExtGState /SA true /SM 0.02 /ca 1.0 /CA 1.0 /AIS false /SMask /None >>");
  out.Object(3, "<< /Type /Pages /Kids [" + (kids.empty() ? std::string() : kids.substr(1)) + "] /Count " +
                    std::to_string(pages) + " >>");
  out.Object(2, "<< /Type /Catalog /Pages 3 0 R >>");
  out.Object(1, InfoDictionary(info));
  out.End();
}

void SavePdf(const std::string& path, PdfCanvas& page, const PdfInfo& info, int level) {
  CAtomicFile file(path);
  WritePdf(page, info, level, [&file](std::string_view bytes) { file.Write(bytes); });
  // Reached only when the whole file has been written; an exception on the way leaves it
  // uncommitted.
  file.Commit();
}

}  // namespace vorn
