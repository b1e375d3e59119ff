#pragma once

#include <optional>
#include <utility>

namespace tavrino {

// A value derived from a list (a summary, a filtered view), computed on first read after the list
// changed and then kept, so that a keystroke, a page change or a sort does not compute it again.
template <typename T> class Memo {
public:
    template <typename Compute> const T &get(Compute compute) const
    {
        if (!m_value)
            m_value = compute();
        return *m_value;
    }
    void reset() { m_value.reset(); }
    bool isSet() const { return m_value.has_value(); }

private:
    mutable std::optional<T> m_value;
};

} // namespace tavrino
