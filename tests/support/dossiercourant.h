#pragma once

#include <QDir>
#include <QString>

/// The process's current folder for as long as it lives.
class TDossierCourant
{
public:
    explicit TDossierCourant(const QString& ADossier) { QDir::setCurrent(ADossier); }
    ~TDossierCourant() { QDir::setCurrent(FAncien); }
    TDossierCourant(const TDossierCourant&) = delete;
    TDossierCourant& operator=(const TDossierCourant&) = delete;

private:
    QString FAncien = QDir::currentPath();
};
