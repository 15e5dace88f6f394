#pragma once

#include <QString>

namespace qp {

// A shared library loaded by the name the dynamic loader knows it by, and its
// functions looked up by name. It stays loaded until the viewer ends.
class SharedLibrary
{
public:
    explicit SharedLibrary(const char *name);
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Empty once loaded; else why it could not be.
    const QString &problem() const { return problem_; }

    // Sets function to the library's function of that name; false (and the reason in
    // problem()) when there is none.
    template<class Function>
    bool resolve(const char *symbol, Function *&function)
    {
        function = reinterpret_cast<Function *>(address(symbol));
        return function != nullptr;
    }

private:
    void *address(const char *symbol);

    void *handle_ = nullptr;
    QString problem_;
};

} // namespace qp
