#pragma once

#include <QSet>
#include <QString>

namespace tavrino {

// Hands out one shared copy of each distinct text, so that a long list read from the server keeps
// a site id, a brand or a model that thousands of records repeat once instead of once per record.
// Not thread-safe: one pool serves one reading of a list.
class TextPool {
public:
    QString intern(const QString &text)
    {
        if (text.isEmpty())
            return text;
        const auto it = m_texts.constFind(text);
        if (it != m_texts.constEnd())
            return *it;
        m_texts.insert(text);
        return text;
    }

private:
    QSet<QString> m_texts;
};

} // namespace tavrino
