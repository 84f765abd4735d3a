#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

namespace ui {

// The error the program raises for bad files, keys and resources. The message names what
// is at fault, so the exception box can tell the user which file to look at.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;  // kept so what() stays valid as long as the exception
};

} // namespace ui
