#pragma once

#include <QString>

// The demo companies and accounts every development server starts with. Their password is a server
// option (DevServerOptions::demoPassword); the client knows none of this.
namespace devserver::demo {

inline const QString ankaId = QStringLiteral("c-anka");
inline const QString ankaName = QStringLiteral("Anka Güvenlik Sistemleri");
inline const QString marmaraId = QStringLiteral("c-marmara");
inline const QString marmaraName = QStringLiteral("Marmara Ağ ve Kamera");

// Owner of Anka (every permission) and manager of Marmara ("dashboard", "customers", "service").
inline const QString managerEmail = QStringLiteral("yonetici@tavrino.test");
// Technician of Anka: "dashboard" and "service" only.
inline const QString technicianEmail = QStringLiteral("teknisyen@tavrino.test");
// Viewer of Anka without "dashboard": sees the role text only.
inline const QString viewerEmail = QStringLiteral("izleyici@tavrino.test");
// An account without any membership: cannot sign in.
inline const QString loneEmail = QStringLiteral("uyeliksiz@tavrino.test");

} // namespace devserver::demo
