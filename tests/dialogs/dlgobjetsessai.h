#pragma once

// What the tests of the object dialogs (labels, bus entries, drawings with
// text, images) share: a document of sheets, the dialog-state file in a
// temporary folder, recorded message boxes, and the user's gestures.

#include "schematic/schema.h"

#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

class TDialogueObjetTest : public TEtatProgrammeTest
{
protected:
    /// The document gets n sheets named F1, F2...
    void Feuilles(int n)
    {
        for (int i = 0; i < n; ++i)
            essai::AjouterFolio(Sch, QStringLiteral("F%1").arg(i + 1));
    }

    static void Montrer(QDialog& dlg)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    /// Replaces the edit's text as typed by the user, key by key (letters
    /// beyond ASCII as the keyboard sends them: a key event with its text).
    static void Taper(QLineEdit* edit, const QString& texte)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : texte) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void Clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); }

    /// The texts of the message boxes shown so far, then forgotten.
    QStringList TextesMessages()
    {
        QStringList l;
        for (const TDemandeMessage& m : Messages.Messages)
            l << m.Texte;
        Messages.Messages.clear();
        return l;
    }

    /// Writes a picture of the dialog when DRAVOLIN_CAPTURE names a folder.
    static void Capturer(QWidget& w, const QString& nom)
    {
        const QImage image = w.grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
        if (!dossier.isEmpty())
            image.save(dossier + u'/' + nom + QStringLiteral(".png"));
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
};
