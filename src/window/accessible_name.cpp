// SPDX-License-Identifier: GPL-2.0-or-later
// Accessible names through ATK on GTK; nothing elsewhere.
#include "accessible_name.h"

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

namespace {

#if defined(__WXGTK__)
AtkObject* AccessibleOf(wxWindow* window) {
    if (window == nullptr || window->GetHandle() == nullptr)
        return nullptr;
    return gtk_widget_get_accessible(GTK_WIDGET(window->GetHandle()));
}

void Name(GtkWidget* widget, const wxString& name) {
    atk_object_set_name(gtk_widget_get_accessible(widget), name.utf8_str());
}
#endif

} // namespace

void AccessibleName::Set(wxWindow* window, const wxString& name) {
#if defined(__WXGTK__)
    if (window == nullptr || window->GetHandle() == nullptr)
        return;
    GtkWidget* const widget = GTK_WIDGET(window->GetHandle());
    Name(widget, name);
    // A list is a tree view inside a scrolled window: the reader lands on the tree view.
    if (GTK_IS_SCROLLED_WINDOW(widget) && gtk_bin_get_child(GTK_BIN(widget)) != nullptr)
        Name(gtk_bin_get_child(GTK_BIN(widget)), name);
#else
    (void)window;
    (void)name;
#endif
}

wxString AccessibleName::Of(wxWindow* window) {
#if defined(__WXGTK__)
    AtkObject* const accessible = AccessibleOf(window);
    const char* const name = accessible != nullptr ? atk_object_get_name(accessible) : nullptr;
    return name != nullptr ? wxString::FromUTF8(name) : wxString();
#else
    (void)window;
    return {};
#endif
}
