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
/// When a step fails because its tool is missing, `raison` (when given)
/// names the tool (RaisonOutilIntrouvable); it is empty otherwise.
bool EcrireAssociation(const QString& extension, const QString& typeName, const QString& programme,
                       const QString& description, QString* raison = nullptr);

/// Runs one tool and gives what it wrote on its standard output; its exit
/// code, or -1 when it could not be started or did not finish. Tests install
/// a scripted one.
TService<int(const QString& programme, const QStringList& arguments, QString& sortie)>& ServiceLectureOutilBureau();

/// The command of a desktop entry's Exec value up to its file argument code
/// (%f, %F, %u or %U), its quoting and escapes undone, arguments joined by
/// spaces; empty when there is no file argument code.
QString CommandeExecBureau(const QString& exec);

/// The program the desktop opens the extension's type with: the default
/// application of the type (xdg-mime), then its entry's command before the
/// file argument, in upper case (empty when it has none). False when the type
/// has no default application or its entry cannot be found.
bool LireAssociation(const QString& extension, const QString& typeName, QString& commande);

/// The user is root or belongs to one of the administrators' groups (sudo,
/// wheel, admin). The association is written in the user's own folders
/// either way.
bool EstAdministrateur();

/// The start-up check: with AActif, when the type's program is not this
/// program file (case ignored), asks whether to associate; a failed
/// association with AAvecRelance asks whether to try again at the next
/// start (naming the missing tool when that is why), and ADemander takes
/// the answer.
void VerifierAssociation(const QString& extension, const QString& typeName, const QString& description, bool& ADemander,
                         bool AAvecRelance, bool AActif);
