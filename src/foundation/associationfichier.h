#pragma once

#include "foundation/service.h"

#include <QString>
#include <QStringList>

// The association of a document extension with a program, through the
// desktop's shared MIME database and application entries (the XDG tools):
// a MIME type for the extension, a desktop entry that opens the program with
// the document, and that entry as the type's default application. Everything
// goes to the user's own data folders, so no administrator right is needed.
//
// The tools are started with fixed argument lists; the program path and the
// texts only reach the files the tools install, written and escaped here.

/// Runs one tool with its arguments and waits for it; its exit code, or -1
/// when it could not be started or did not finish. The default starts the
/// tool; tests install a recorder.
TService<int(const QString& programme, const QStringList& arguments)>& ServiceExecuteurOutilBureau();

/// The MIME type of an extension: "application/x-" + type name + "-" +
/// extension, lower case, letters, digits and "-" only (".dv5", "Dravolin"
/// give "application/x-dravolin-dv5").
QString TypeMimeAssociation(const QString& extension, const QString& typeName);
/// The desktop entry's file name: "ferolane-" + type name + ".desktop".
QString NomEntreeBureau(const QString& typeName);
/// The text of the MIME package that declares the type with its description
/// and the extension's pattern.
QString TexteTypeMime(const QString& extension, const QString& typeName, const QString& description);
/// The text of the desktop entry that opens `programme` with one document.
QString TexteEntreeBureau(const QString& extension, const QString& typeName, const QString& programme,
                          const QString& description);
/// `argument` as one quoted argument of a desktop entry's Exec key.
QString ArgumentExecBureau(const QString& argument);

/// Registers the association: installs the MIME type and the desktop entry
/// and makes the entry the type's default. True when every step succeeded.
bool EcrireAssociation(const QString& extension, const QString& typeName, const QString& programme,
                       const QString& description);
