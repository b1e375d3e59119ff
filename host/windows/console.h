#pragma once

namespace tavrino::host {

// Opens a new console for the process and routes standard output and error to it.
void AllocateDebugConsole();

} // namespace tavrino::host
