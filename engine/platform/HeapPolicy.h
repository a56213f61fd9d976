#pragma once
// How the C library's allocator treats the large buffers of a drawing game (text pictures, panel pictures,
// SDL's surfaces): each in its own mapping, returned to the system whole when freed.
namespace engine {

// Call once, before the window draws. Without it glibc raises its mapping threshold each time a large mapped
// block is freed, so later picture buffers come from the heap instead, where freeing them leaves holes that
// the next ones rarely fit: resident memory climbed by some 10 MB over three minutes of play. Does nothing
// with other C libraries.
void KeepLargeBuffersOutOfTheHeap();

}  // namespace engine
