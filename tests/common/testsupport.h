#pragma once
// Helpers shared by the test programs.
#include <QTemporaryDir>
#include <QString>
