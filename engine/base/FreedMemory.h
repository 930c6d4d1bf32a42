#pragma once
// How freed memory goes back to the system. Pictures, decoded sounds and the GL driver's textures
// are blocks of megabytes, made and freed at each change of scene; a process that kept what they
// freed would grow by the largest scene it ever showed.

namespace sprig {

// The top of the heap goes back to the system as soon as it is free, however large the blocks
// freed before. Once per process.
void keepTheHeapTrimmed();
// Hands back the free pages every allocator arena still holds, the driver's threads' too: for a
// moment when much was just freed, such as a change of scene.
void giveFreedMemoryBack();

}  // namespace sprig
