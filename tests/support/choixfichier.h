#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

/// Types a path into a file dialog's name field and presses Return, as a
/// user does.
inline void ChoisirFichier(QDialog& d, const QString& AChemin)
{
    auto* nom = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nom, nullptr);
    nom->clear();
    QTest::keyClicks(nom, AChemin);
    QTest::keyClick(nom, Qt::Key_Return);
}
