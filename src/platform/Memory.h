#pragma once
// How the program's memory is handed out.

namespace vorn {

// Tells the allocator to keep the memory the program frees for its later use
// rather than give it back to the system: on a large model, each open, save
// and solver-text job would otherwise fill fresh pages from the system again
// (a cost several times that of the work itself), and a freed model of
// hundreds of megabytes is soon needed again by the next open. The process
// then keeps its largest size until it ends. Called once, at start-up.
void KeepFreedMemory();

}  // namespace vorn
