/*
 * Reads a file chunk by chunk into a ring of slots, where chunk n goes to slot n modulo the number
 * of slots. Next hands the chunks out in order, and Fill reads them, on the caller's thread or,
 * inside ReadAheadWhile, on a worker running ReadAhead. The mutex guards the counters and flags
 * both sides share, while the reading itself runs without it. Only one side fills at a time, as
 * m_bAhead tells.
 */
#include "platform/ChunkReader.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/FileRead.h"
#include "platform/Workers.h"

namespace vorn {
namespace {

constexpr size_t kStride = CChunkReader::kRoom + CChunkReader::kChunkBytes;
// The reader holds two chunks, the one it reads and the one before.
constexpr size_t kHeld = 2;
// A file of a few chunks is read before a worker would have started.
constexpr size_t kLeastAhead = 8 * CChunkReader::kChunkBytes;

// A slot for each chunk of the file and for its end, up to the most.
size_t SlotsFor(size_t size) {
  // A file of 300 KiB makes 3 chunks and gets 4 slots; an empty one gets the least, 3.
  const size_t chunks = (size + CChunkReader::kChunkBytes - 1) / CChunkReader::kChunkBytes;
  return std::clamp(chunks + 1, kHeld + 1, CChunkReader::kMostSlots);
}

}  // namespace

CChunkReader::CChunkReader(CFileReader& file, size_t size)
    : m_file(file), m_nLeft(size), m_nSlots(SlotsFor(size)), m_pMemory(new char[m_nSlots * kStride]) {}

CChunkReader::~CChunkReader() = default;

CChunkReader::Chunk CChunkReader::Next() {
  std::unique_lock<std::mutex> lock(m_mutex);
  const size_t sequence = m_nTaken++;
  // The chunk before the one before is free now.
  if (m_bAheadWaits && FreeSlots() >= m_nSlots / 2) m_changed.notify_all();
  for (;;) {
    char* data = SlotData(sequence);
    // Chunks already read are handed out before a failure is reported, and the failure is tested
    // before the end because it sets m_bEnded too.
    if (m_nFilled > sequence) return {data, m_anSize[sequence % m_nSlots]};
    if (m_failure) std::rethrow_exception(m_failure);
    if (m_bEnded) return {data, 0};
    if (m_bAhead) {
      m_bBehindWaits = true;
      m_changed.wait(lock);
      m_bBehindWaits = false;
      continue;
    }
    // Fill takes the lock itself, and this mutex cannot be locked twice by one thread.
    lock.unlock();
    Fill(sequence);
    lock.lock();
  }
}

void CChunkReader::Fill(size_t sequence) {
  size_t size = 0;
  std::exception_ptr failure;
  try {
    const size_t wanted = std::min(m_nLeft, kChunkBytes);
    size = wanted ? m_file.Read(SlotData(sequence), wanted) : 0;
    // A file that shrank since it was opened ends at its short read.
    m_nLeft = size < wanted ? 0 : m_nLeft - size;
  } catch (...) {
    failure = std::current_exception();
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  if (failure) {
    m_failure = failure;
  } else {
    m_anSize[sequence % m_nSlots] = size;
    m_nFilled = sequence + 1;
  }
  m_bEnded = failure || size == 0;
  if (m_bBehindWaits) m_changed.notify_all();
}

char* CChunkReader::SlotData(size_t sequence) const {
  return m_pMemory.get() + (sequence % m_nSlots) * kStride + kRoom;
}

size_t CChunkReader::FreeSlots() const {
  // With 4 slots and 3 chunks taken, chunks 1 and 2 are still held, so chunks up to number 4 may
  // be filled, the last one over chunk 0.
  const size_t usable = m_nTaken + m_nSlots - kHeld;
  return usable > m_nFilled ? usable - m_nFilled : 0;
}

void CChunkReader::ReadAhead() {
  for (;;) {
    size_t sequence;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      if (!FreeSlots()) {
        m_bAheadWaits = true;
        m_changed.wait(lock, [this] { return m_bStop || FreeSlots() >= m_nSlots / 2; });
        m_bAheadWaits = false;
      }
      if (m_bStop || m_bEnded) return;
      sequence = m_nFilled;
    }
    Fill(sequence);
  }
}

void CChunkReader::ReadAheadWhile(const std::function<void()>& use) {
  if (m_nLeft < kLeastAhead) return use();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bAhead = true;
    m_bStop = false;
  }
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> readerTaken{false};
  std::exception_ptr failure;
  const bool ran = RunOnWorkers([&] {
    if (std::this_thread::get_id() == caller) {
      try {
        use();
      } catch (...) {
        // Held back until the worker has been told to stop; otherwise it could wait for free slots
        // for ever.
        failure = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
      }
      m_changed.notify_all();
    } else if (!readerTaken.exchange(true)) {
      ReadAhead();
    }
  });
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bAhead = false;
  }
  // m_bAhead is cleared by now, so Next reads the chunks itself instead of waiting for a worker.
  if (!ran) return use();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorn
