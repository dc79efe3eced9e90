#pragma once
// A file's bytes in chunks read in turn into a ring of buffers, each
// with room in front of it for the unread end of the chunk before. The chunks
// can be read on the reader's own thread as it asks for them, or ahead of it
// on one of the workers, so that a long parse and the reading of its file
// overlap.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace vorn {

class CFileReader;

class CChunkReader {
 public:
  // Bytes of a chunk, and of the room in front of it.
  static constexpr size_t kChunkBytes = 128 << 10;
  static constexpr size_t kRoom = 16 << 10;
  // Most chunks in the ring; a smaller file has a slot for each of its
  // chunks. A worker reads up to the whole ring ahead, so that it gets far
  // enough ahead while the parse builds rows one by one not to hold back
  // the parse's long runs of fixed records. It fills half the ring at a
  // time: each wake of a thread costs as much as reading a few chunks.
  static constexpr size_t kMostSlots = 64;

  struct Chunk {
    char* data = nullptr;  // with kRoom writable bytes before it
    size_t size = 0;       // 0 once the file has ended
  };

  // Reads at most `size` bytes of the file: the size it had when opened.
  CChunkReader(CFileReader& file, size_t size);
  ~CChunkReader();
  CChunkReader(const CChunkReader&) = delete;
  CChunkReader& operator=(const CChunkReader&) = delete;

  // The next chunk. It and the one handed out before it stay valid until
  // the call after this one. Throws what reading the file threw.
  Chunk Next();

  // Calls use() on this thread while one worker reads chunks ahead of it,
  // and returns when both are done; reads in turn when no worker is free.
  // What use() throws is thrown again here.
  void ReadAheadWhile(const std::function<void()>& use);

 private:
  void ReadAhead();
  // Slots the worker may fill now.
  size_t FreeSlots() const;
  // Reads the chunk of that number into its slot, without the lock held.
  void Fill(size_t sequence);
  char* SlotData(size_t sequence) const;

  CFileReader& m_file;
  size_t m_nLeft;  // bytes not yet read
  size_t m_nSlots;
  std::unique_ptr<char[]> m_pMemory;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_bAhead = false;  // a worker reads the chunks
  bool m_bStop = false;   // the reader asks for no more chunks
  bool m_bAheadWaits = false;   // the worker waits for free slots
  bool m_bBehindWaits = false;  // the reader waits for a chunk
  size_t m_nFilled = 0;   // chunks read so far
  size_t m_nTaken = 0;    // chunks handed out so far
  bool m_bEnded = false;  // the last chunk has been read, or reading failed
  std::exception_ptr m_failure;
  size_t m_anSize[kMostSlots] = {};  // bytes in each slot
};

}  // namespace vorn
