#ifndef KVX_CAD_GRAPHIC_CADLIBRARY_H
#define KVX_CAD_GRAPHIC_CADLIBRARY_H

// Start-up and shut-down of the CAD core, called once each by the application on the UI
// thread while no drawing is being read or written.

/// Registers the stroke fonts, fills the metric then the imperial linetype list, and
/// registers the file importers and exporters.
void InitCadLibrary();
/// Forgets the registered fonts and font substitutions, importers and exporters.
void ShutdownCadLibrary();

#endif
