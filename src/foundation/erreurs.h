#pragma once

#include <QString>
#include <exception>
#include <string>

/// Root of the program's own exceptions. The message is French text meant for
/// the user; `what()` gives it in UTF-8 for logs and test output.
class EDravolin : public std::exception
{
public:
    explicit EDravolin(QString message);
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

/// A list read outside 0..Count-1 (a short record line, a bad index).
class EListError : public EDravolin
{
public:
    explicit EListError(qsizetype index);
    using EDravolin::EDravolin;
};

/// A text that is not a number where a number is expected.
class EConvertError : public EDravolin
{
    using EDravolin::EDravolin;
};

/// Integer arithmetic that would overflow.
class EIntOverflow : public EDravolin
{
public:
    EIntOverflow();
};

/// A value outside the range of its destination (a real too large for an integer).
class ERangeError : public EDravolin
{
public:
    ERangeError();
    using EDravolin::EDravolin;
};

/// An operation that the object's class does not provide.
class EAbstractError : public EDravolin
{
public:
    EAbstractError();
};

/// A copy from an object of an unrelated class.
class EInvalidCast : public EDravolin
{
public:
    EInvalidCast();
};

/// A text that a parser cannot take (its message says why).
class EParserError : public EDravolin
{
    using EDravolin::EDravolin;
};

/// A file that cannot be read, written or understood. The message names the
/// file and, when known, the line (1-based, as in a text editor).
class EErreurFichier : public EDravolin
{
public:
    EErreurFichier(const QString& fichier, int ligne, const QString& cause);
    const QString& Fichier() const { return FFichier; }
    int Ligne() const { return FLigne; }
    const QString& Cause() const { return FCause; }

private:
    QString FFichier;
    int FLigne;
    QString FCause;
};
