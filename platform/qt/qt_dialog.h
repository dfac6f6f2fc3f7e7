// Dialogs built from their templates with Qt widgets.
#pragma once

#include "platform/dialog.h"

class QWidget;

namespace ui {
// Runs a modal dialog over parent; returns its result.
int RunQtModal(Dialog& d, QWidget* parent);
// Shows a modeless dialog over parent.
void ShowQtModeless(Dialog& d, QWidget* parent, QWidget* centreOver);
}  // namespace ui
