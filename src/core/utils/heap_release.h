#pragma once

namespace tavrino {

// Asks the allocator to give the memory freed after a large load back to the system. Reading a
// long list leaves its pages' transient texts and answers freed between the records that stay;
// without this that space stays resident. Calls made before the event loop runs again are
// answered by one release; a no-op where the allocator offers no such call.
void releaseFreedHeapSoon();

} // namespace tavrino
