#pragma once

namespace tavrino {

// Asks the allocator to give the memory freed after a large load back to the system. Reading a
// long list leaves its pages' transient texts and answers freed between the records that stay;
// without this that space stays resident. Calls made before the event loop runs again are
// answered by one release; a no-op where the allocator offers no such call.
void releaseFreedHeapSoon();

// Sets the allocator up for a long session in which large lists are loaded, dropped and loaded
// again (each company switch): every block from 128 KiB up gets a mapping of its own, given back
// whole when it is freed. Left alone, glibc raises that threshold after the first such block is
// freed, and the list-sized blocks that then come from the heap leave holes in it that the next
// company's lists fit only in part. Call once, before the client loads anything; a no-op where the
// allocator offers no such setting.
void keepLargeBlocksApart();

} // namespace tavrino
