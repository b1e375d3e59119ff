#pragma once

class QWidget;

namespace tavrino::host {

// The Qt client library's entry point, by name and type, as the hosts that load it call it: it
// builds the client into `content` on the host's QApplication and gives 0, or gives non-zero
// when it could not. Only declared here; nothing of Qt is needed to name it.
inline constexpr const char *kAppEntryName = "tavrino_app_main";
using AppEntry = int (*)(QWidget *content, int argc, const char *const *argv);

} // namespace tavrino::host
