// The callbacks of the elements outside the pages: the root, the document properties and
// settings, print setup, layers, styles, the index tables, resources and their payloads,
// libraries with their masters, and scripts.
#include <cstdlib>
#include <string>

#include "formats/xml/reader/xml_callback_support.h"
#include "formats/xml/xml_arch.h"

namespace kvxmlread {

namespace {

// The version files without one (or with an empty one) are taken for.
constexpr int32_t kXmlOldestVersion = 100;
// Files below this version keep the page settings as element values.
constexpr int32_t kXmlFirstNewVersion = 200;

void RegisterRoot(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  Add(engine, kXmlKalvenstromDocument,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        // The colour, font and link tables may stand directly under the root as well as inside
        // kXmlIndexDecoder, whose start callback declares the same three.
        for (int32_t id : {kXmlDocumentProperties, kXmlPrintSetup, kXmlIndexDecoder, kXmlStyles,
                           kXmlLayers, kXmlLibraries, kXmlPages, kXmlResources, kXmlColorPalette,
                           kXmlFonts, kXmlHyperLinks, kXmlKVBasicScript}) {
          engine.SetAllowedChildren({id});
        }
        const char* versionText = Attribute(attributes, "Version");
        int32_t version = kXmlOldestVersion;
        // "210" counts as a new file and "150" as an old one. Text without a leading number parses
        // as 0 and is therefore treated as old too.
        if (versionText != nullptr && *versionText != '\0') {
          version = static_cast<int32_t>(std::strtol(versionText, nullptr, 10));
        }
        if (version < kXmlFirstNewVersion) archive.ApplyOldFormatDefaults();
        // The version has to be stored before the children arrive, because the page size and
        // orientation callbacks test it to decide where their values go.
        State(archive).documentVersion = version;
        const char* templateName = Attribute(attributes, "Template");
        // The template is loaded into the document while the root is still opening, so what the
        // file itself says is read on top of it. A properties-only load has no use for a template
        // and skips it.
        if (templateName != nullptr && !State(archive).propertiesOnly) archive.ApplyTemplate(templateName);
      },
      nullptr);
  Add(engine, kXmlDocumentProperties,
      [&archive](CKVXmlReaderEngine& engine, const char**) {
        // A section that is switched off is abandoned before any child is declared or the current
        // section changed. BeginReading leaves only the document properties switched on in a
        // properties-only load.
        if (!archive.IsXmlSectionEnabled(kXmlSectionDocumentProperties)) {
          engine.AbandonElement();
          return;
        }
        for (int32_t id : {kXmlBuildNumberCreated, kXmlBuildNumberEdited, kXmlPreviewPicture,
                           kXmlTitle, kXmlSubject, kXmlAuthor, kXmlCompany, kXmlDesc,
                           kXmlPageSettings, kXmlDocumentSettings, kXmlDefaultSettings,
                           kXmlExportSettings}) {
          engine.SetAllowedChildren({id});
        }
        SetSection(archive, KVXmlSection::kDocumentProperties);
      },
      [&archive](CKVXmlReaderEngine& engine) {
        // A properties-only load needs nothing that follows this element, so the parser stops here
        // instead of running through pages and resources.
        if (State(archive).propertiesOnly) engine.StopXmlParser(CKVXmlReaderEngine::kStopAfterProperties);
        SetSection(archive, KVXmlSection::kNone);
      });
  Add(engine, kXmlBuildNumberCreated, nullptr, SlotsEnd(archive, &CKVXmlArch::ReadBuildNumberCreated, false));
  Add(engine, kXmlBuildNumberEdited, nullptr, SlotsEnd(archive, &CKVXmlArch::ReadBuildNumberEdited, false));
  // The same four elements occur in the document properties and in each library. Both handlers
  // share one signature, so a single end callback can serve both places.
  struct TextRoute {
    KVXmlTag tag;
    void (CKVXmlArch::*library)(CKVXmlSlotTable&);
    void (CKVXmlArch::*document)(CKVXmlSlotTable&);
  };
  const TextRoute routes[] = {
      {kXmlTitle, &CKVXmlArch::ReadLibraryTitle, &CKVXmlArch::ReadDocumentTitle},
      {kXmlSubject, &CKVXmlArch::ReadLibrarySubject, &CKVXmlArch::ReadDocumentSubject},
      {kXmlAuthor, &CKVXmlArch::ReadLibraryAuthor, &CKVXmlArch::ReadDocumentAuthor},
      {kXmlCompany, &CKVXmlArch::ReadLibraryCompany, &CKVXmlArch::ReadDocumentCompany}};
  for (const TextRoute& route : routes) {
    // The route is captured by value because the table is local and gone when the parser calls
    // back. The choice between library and document is made at the element's end, from the flag
    // that kXmlLibraries sets and resets.
    Add(engine, route.tag, nullptr, [&archive, route](CKVXmlReaderEngine& engine) {
      (archive.*(State(archive).insideLibraries ? route.library : route.document))(engine.GetSlots());
    });
  }
  // One tag serves three parents. The first parent that fits takes the description; when none
  // fits, the text is dropped.
  Add(engine, kXmlDesc, nullptr, [&archive](CKVXmlReaderEngine& engine) {
    if (ParentCouldBe(engine, kXmlDocumentProperties)) {
      archive.ReadDocumentDesc(engine.GetSlots());
    } else if (ParentCouldBe(engine, kXmlLibrary)) {
      archive.ReadLibraryDesc(engine.GetSlots());
    } else if (ParentCouldBe(engine, kXmlShape)) {
      archive.ReadShapeDescription(engine.GetSlots());
    }
  });
  Add(engine, kXmlPreviewPicture,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        // ReadPreviewPicture receives these through the slot by position, with Format at 0 and
        // PreviewType at 4, so a new attribute belongs at the end of the list.
        ExtrasOf(engine, kXmlPreviewPicture, attributes, {"Format", "Width", "Height", "RowWidth", "PreviewType"});
        engine.BeginBinaryText();
        SetSection(archive, KVXmlSection::kPreviewPicture);
      },
      [&archive](CKVXmlReaderEngine& engine) {
        // The bytes must be decoded before EndBinaryText ends the gathering of the text.
        archive.ReadPreviewPicture(engine.DecodeBinaryText(), engine.GetSlots());
        engine.EndBinaryText();
        if (State(archive).propertiesOnly) {
          // The parser stops here with the root element still open, so the root is marked as
          // closed first.
          engine.MarkRootClosed();
          engine.StopXmlParser(CKVXmlReaderEngine::kStopAfterProperties);
        }
        SetSection(archive, KVXmlSection::kNone);
      });
}

void RegisterSettings(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  Add(engine, kXmlDocumentSettings,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        // Declares returns a start callback rather than acting itself; calling it at once with the
        // same arguments lets this callback declare its children and then do more.
        Declares({kXmlUnits, kXmlScale, kXmlUndoDepth, kXmlGlueSettings, kXmlSnapSettings,
                  kXmlSnapSensitivity, kXmlShadowOffset})(engine, attributes);
        SetSection(archive, KVXmlSection::kDocumentSettings);
      },
      [&archive](CKVXmlReaderEngine& engine) {
        // The children leave their values in the slots and the settings are read from there in one
        // go. The slots are emptied only afterwards, so that the same tags elsewhere start fresh.
        archive.ReadDocumentSettings(engine.GetSlots());
        engine.GetSlots().ClearFilledSlots();
        SetSection(archive, KVXmlSection::kNone);
      });
  // Makes a start callback that copies up to three attributes into the tag's slot. The arguments
  // are attribute names: a null name, or an attribute the element lacks, gives an empty text. The
  // names are kept as pointers, so they have to be string literals or otherwise outlive the
  // engine's table.
  auto initSlot = [](KVXmlTag tag, const char* formula, const char* second, const char* unit) {
    return [tag, formula, second, unit](CKVXmlReaderEngine& engine, const char** attributes) {
      auto text = [attributes](const char* name) {
        const char* value = name != nullptr ? Attribute(attributes, name) : nullptr;
        return std::string_view(value != nullptr ? value : "");
      };
      engine.GetSlots().MarkSlot(tag)->InitSlot(text(formula), text(second), "", text(unit));
    };
  };
  Add(engine, kXmlScale, initSlot(kXmlScale, "Type", "Custom", nullptr), nullptr);
  Add(engine, kXmlShadowOffset, initSlot(kXmlShadowOffset, "X", "Y", nullptr), nullptr);
  Add(engine, kXmlPageSettings, Declares({kXmlPageSizeType, kXmlPageWidth, kXmlPageHeight, kXmlPageOrientation}),
      SlotsEnd(archive, &CKVXmlArch::ReadPageSettings, true));
  // Type goes to the slot's formula and Orientation to its unit. The end callback and
  // kXmlPageOrientation bring older files into this same layout, so ReadPageSettings need not tell
  // the versions apart.
  Add(engine, kXmlPageSizeType, initSlot(kXmlPageSizeType, "Type", "PredefSize", "Orientation"),
      [&archive](CKVXmlReaderEngine& engine) {
        // Files from version 200 on have the word in the Type attribute already. Older ones give a
        // number as the element's text: 1 or 2 becomes "Predefined", 3 becomes "Custom", and any
        // other number leaves the formula as the start callback set it.
        if (State(archive).documentVersion >= kXmlFirstNewVersion) return;
        KVXmlValueSlot* slot = engine.GetSlots().MarkSlot(kXmlPageSizeType);
        if (!slot->value) return;
        long kind = std::strtol(slot->value->c_str(), nullptr, 10);
        if (kind == 1 || kind == 2) slot->formula = "Predefined";
        if (kind == 3) slot->formula = "Custom";
      });
  Add(engine, kXmlPageWidth, initSlot(kXmlPageWidth, "Str", nullptr, nullptr), nullptr);
  Add(engine, kXmlPageHeight, initSlot(kXmlPageHeight, "Str", nullptr, nullptr), nullptr);
  Add(engine, kXmlPageOrientation, nullptr, [&archive](CKVXmlReaderEngine& engine) {
    if (State(archive).documentVersion >= kXmlFirstNewVersion) return;
    const KVXmlValueSlot* own = engine.GetSlots().GetSlot(kXmlPageOrientation);
    // Older files write the orientation as an element of its own; its value moves to the unit of
    // the page size slot, where the Orientation attribute of newer files is kept.
    engine.GetSlots().MarkSlot(kXmlPageSizeType)->unit = own->value;
  });
  Add(engine, kXmlDefaultSettings,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        // The line, fill, shadow and text elements declared here also occur under kXmlStyle. This
        // flag and insideStyles record which of the two places the parser is in.
        State(archive).insideDefaultSettings = true;
        Declares({kXmlLinePen, kXmlLineBegin, kXmlLineEnd, kXmlLineEndSize, kXmlFill, kXmlShadow,
                  kXmlParagraph, kXmlCharacter, kXmlTextBlock, kXmlActiveLayer, kXmlDefStyle})(engine, attributes);
      },
      [&archive](CKVXmlReaderEngine& engine) {
        State(archive).insideDefaultSettings = false;
        archive.ReadDefaultSettings(engine.GetSlots());
        engine.GetSlots().ClearFilledSlots();
      });
  Add(engine, kXmlExportSettings,
      [](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlRasterSettings, kXmlHtmlSettings})(engine, attributes);
        // Values left in the slots by earlier elements are dropped first, or they could be taken
        // for export settings that the file does not give.
        engine.GetSlots().ClearFilledSlots();
      },
      SlotsEnd(archive, &CKVXmlArch::ReadExportSettings, true));
  // Neither this element nor kXmlHtmlSettings has an end callback: their children's values stay in
  // the slots until kXmlExportSettings ends and reads both groups together.
  Add(engine, kXmlRasterSettings,
      Declares({kXmlWidth, kXmlHeight, kXmlSizeType, kXmlImageMode, kXmlSaveType, kXmlImageFormat,
                kXmlQuality, kXmlShowPreview}),
      nullptr);
  Add(engine, kXmlHtmlSettings,
      Declares({kXmlBgndColor, kXmlNavButtons, kXmlLinkedDocs, kXmlCreateFolder, kXmlHyperlinks}), nullptr);
}

void RegisterTables(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  Add(engine, kXmlPrintSetup,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        // The test comes before the children are declared, and the return leaves the slots
        // untouched by an element that is being skipped.
        if (!archive.IsXmlSectionEnabled(kXmlSectionPrintSetup)) {
          engine.AbandonElement();
          return;
        }
        Declares({kXmlPrintSize, kXmlPlacementMethod, kXmlJustification, kXmlPaperOrientation,
                  kXmlPaperWidth, kXmlPaperHeight, kXmlPaperTopMargin, kXmlPaperBottomMargin,
                  kXmlPaperLeftMargin, kXmlPaperRightMargin})(engine, attributes);
      },
      SlotsEnd(archive, &CKVXmlArch::ReadPrintSetup, true));
  Add(engine, kXmlPrintSize,
      [](CKVXmlReaderEngine& engine, const char** attributes) {
        ExtrasOf(engine, kXmlPrintSize, attributes, {"Type", "Zoom", "FitToPages"});
      },
      nullptr);
  Add(engine, kXmlPlacementMethod,
      [](CKVXmlReaderEngine& engine, const char** attributes) {
        ExtrasOf(engine, kXmlPlacementMethod, attributes, {"UsePlacing", "BackgroundsSeparately"});
      },
      nullptr);
  Add(engine, kXmlLayers, Declares({kXmlLayer}), nullptr);
  // ExtrasOf appends, so the slots must be emptied at the end of each layer. Without that, the
  // five flags of a second layer would land at positions 5 to 9, behind those of the first.
  Add(engine, kXmlLayer,
      [](CKVXmlReaderEngine& engine, const char** attributes) {
        IndexToScratch(engine, attributes);
        ExtrasOf(engine, kXmlLayer, attributes, {"Active", "Visible", "Locked", "Printable", "Colored"});
        Declares({kXmlLayerName, kXmlColor})(engine, attributes);
      },
      SlotsEnd(archive, &CKVXmlArch::ReadLayer, true));
  Add(engine, kXmlStyles,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlStyle})(engine, attributes);
        // The flag holds for the whole kXmlStyles element and not for one style, so it stays set
        // between neighbouring styles.
        State(archive).insideStyles = true;
        SetSection(archive, KVXmlSection::kStyles);
      },
      [&archive](CKVXmlReaderEngine&) {
        State(archive).insideStyles = false;
        SetSection(archive, KVXmlSection::kNone);
      });
  Add(engine, kXmlStyle,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        ExtrasOf(engine, kXmlStyle, attributes, {"Name"});
        Declares({kXmlLinePen, kXmlLineBegin, kXmlLineEnd, kXmlLineEndSize, kXmlFill, kXmlShadow,
                  kXmlParagraph, kXmlCharacter, kXmlTextBlock})(engine, attributes);
        // The style is begun as soon as its Name is in the slot and before its children are met,
        // so their callbacks already have a style to work on.
        archive.BeginStyle(engine.GetSlots());
      },
      SlotsEnd(archive, &CKVXmlArch::ReadStyleLineEnds, true));
  Add(engine, kXmlIndexDecoder,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        if (!archive.IsXmlSectionEnabled(kXmlSectionIndexDecoder)) {
          engine.AbandonElement();
          return;
        }
        // The three tables get the same callbacks here as directly under the root, so a file may
        // use either place.
        Declares({kXmlColorPalette, kXmlFonts, kXmlHyperLinks})(engine, attributes);
      },
      nullptr);
  Add(engine, kXmlColorPalette, Declares({kXmlColorEntry}), nullptr);
  Add(engine, kXmlFonts, Declares({kXmlFontEntry}), nullptr);
  Add(engine, kXmlHyperLinks, Declares({kXmlHyperlinkEntry}), nullptr);
  // In all three tables an entry's `IX` goes to the scratch slot, which leaves the entry's own
  // slot free for its text.
  Add(engine, kXmlColorEntry, [](CKVXmlReaderEngine& engine, const char** attributes) { IndexToScratch(engine, attributes); },
      SlotsEnd(archive, &CKVXmlArch::ReadColorEntry, false));
  Add(engine, kXmlFontEntry, [](CKVXmlReaderEngine& engine, const char** attributes) { IndexToScratch(engine, attributes); },
      SlotsEnd(archive, &CKVXmlArch::ReadFontEntry, true));
  Add(engine, kXmlHyperlinkEntry,
      [](CKVXmlReaderEngine& engine, const char** attributes) {
        IndexToScratch(engine, attributes);
        // Slots 0 to 3 serve as scratch slots of the entry's attributes.
        const char* names[] = {"LinkType", "PageID", "ObjID", "LocalPath"};
        for (int32_t i = 0; i < 4; ++i) {
          const char* value = Attribute(attributes, names[i]);
          // A missing attribute is stored as an empty text, so all four slots are set for every
          // entry and ReadHyperlinkEntry finds LinkType at 0, PageID at 1, ObjID at 2 and
          // LocalPath at 3.
          engine.GetSlots().MarkSlot(i)->SetValueAsIs(value != nullptr ? value : "");
        }
      },
      SlotsEnd(archive, &CKVXmlArch::ReadHyperlinkEntry, true));
}

void RegisterResources(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  Add(engine, kXmlResources,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        if (!archive.IsXmlSectionEnabled(kXmlSectionResources)) {
          engine.AbandonElement();
          return;
        }
        Declares({kXmlResData})(engine, attributes);
      },
      nullptr);
  Add(engine, kXmlResData,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlRaster, kXmlEnhMetaFile, kXmlPICT, kXmlVectorObj})(engine, attributes);
        // The two required attributes are read on their own first, as extras 0 and 1, so they can
        // be checked before anything else is done with the resource.
        ExtrasOf(engine, kXmlResData, attributes, {"ID", "Type"});
        const KVXmlValueSlot* slot = engine.GetSlots().GetSlot(kXmlResData);
        // The ID is tested first, so an element that lacks both attributes gets a single warning,
        // the one about the ID.
        const char* missing = !slot->GetExtra(0)   ? "Resource ID not specified"
                              : !slot->GetExtra(1) ? "Resource type not specified"
                                                   : nullptr;
        if (missing != nullptr) {
          engine.AddXmlReaderWarning(missing);
          engine.AbandonElement();
          // The extras just added have to go, because ExtrasOf appends and the next kXmlResData
          // expects its ID at position 0.
          engine.GetSlots().ClearFilledSlots();
          return;
        }
        // These follow the ID and Type as extras 2 to 5. Attribute names are matched exactly, so
        // the spelling "ParentLenght" has to stay as it is for such files to be read.
        ExtrasOf(engine, kXmlResData, attributes, {"ParentName", "ParentTime", "ParentLenght", "ParentResID"});
        // The resource is begun here, ahead of the payload element inside it, whose end callback
        // delivers the bytes.
        archive.BeginResource(engine.GetSlots());
      },
      [](CKVXmlReaderEngine& engine) { engine.GetSlots().ClearFilledSlots(); });
  // A raster needs its format and dimensions beside the bytes, so it cannot use BinaryStart as the
  // other payloads do. When the text is not base64, the operation is still called, with nullopt in
  // place of the data.
  Add(engine, kXmlRaster,
      [](CKVXmlReaderEngine& engine, const char** attributes) {
        ExtrasOf(engine, kXmlRaster, attributes, {"Format", "Width", "Height", "RowWidth"});
        engine.BeginBinaryText();
      },
      PayloadEnd(archive, &CKVXmlArch::ReadRasterResource));
  Add(engine, kXmlPICT, BinaryStart(), PayloadEnd(archive, &CKVXmlArch::ReadPictResource));
  Add(engine, kXmlVectorObj, BinaryStart(), PayloadEnd(archive, &CKVXmlArch::ReadVectorResource));
  Add(engine, kXmlEnhMetaFile, BinaryStart(), PayloadEnd(archive, &CKVXmlArch::ReadMetafileResource));
  Add(engine, kXmlOleData, BinaryStart(), PayloadEnd(archive, &CKVXmlArch::ReadOleData));
  Add(engine, kXmlPicture,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        const char* resource = Attribute(attributes, "ResID");
        // Only a missing ResID counts as an invalid source. An empty one is passed on, and
        // BindPictureResource has to deal with it.
        if (resource != nullptr) {
          archive.BindPictureResource(resource);
          return;
        }
        engine.AddXmlReaderWarning("Picture source is invalid");
        engine.AbandonElement();
      },
      nullptr);
}

void RegisterLibraries(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  Add(engine, kXmlLibraries,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlLibrary})(engine, attributes);
        // While this is set, the title, subject, author and company elements go to the library
        // handlers instead of the document's.
        State(archive).insideLibraries = true;
      },
      [&archive](CKVXmlReaderEngine&) { State(archive).insideLibraries = false; });
  Add(engine, kXmlLibrary,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlTitle, kXmlSubject, kXmlAuthor, kXmlCompany, kXmlDesc, kXmlMasters})(engine, attributes);
        SetSection(archive, KVXmlSection::kLibrary);
        // EndLibrary closes what is begun here, so the texts and masters read in between belong to
        // this library.
        archive.BeginLibrary();
      },
      [&archive](CKVXmlReaderEngine& engine) {
        archive.EndLibrary();
        SetSection(archive, KVXmlSection::kNone);
        // The text elements' own end callbacks do not empty the slots, so this is where one
        // library's texts are dropped before the next library starts.
        engine.GetSlots().ClearFilledSlots();
      });
  Add(engine, kXmlMasters, Declares({kXmlMaster}), nullptr);
  Add(engine, kXmlMaster,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        ExtrasOf(engine, kXmlMaster, attributes, {"ID", "Name"});
        Declares({kXmlPrompt, kXmlShape})(engine, attributes);
        // The master has to be begun before its attributes are read, since ReadMasterAttributes
        // applies the ID and Name gathered above.
        archive.BeginMaster();
        archive.ReadMasterAttributes(engine.GetSlots(), 0);
      },
      [&archive](CKVXmlReaderEngine&) { archive.EndMaster(); });
  // A script of nothing but blanks is ignored, so it cannot replace a script with an empty one.
  // What is left goes to the page or the shape when the parent could be one, tested in that order,
  // and otherwise to the document.
  Add(engine, kXmlKVBasicScript, nullptr, [&archive](CKVXmlReaderEngine& engine) {
    std::string_view text = TrimmedText(engine.GetElementText());
    if (text.empty()) return;
    if (ParentCouldBe(engine, kXmlPage)) {
      archive.ReadPageScript(text);
    } else if (ParentCouldBe(engine, kXmlShape)) {
      archive.ReadShapeScript(text);
    } else {
      archive.ReadDocumentScript(text);
    }
  });
}

}  // namespace

// The callbacks registered here hold the archive by reference, so it must outlive the engine's
// table. The engine is handed to them anew on each call and is not captured.
void RegisterDocumentCallbacks(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  RegisterRoot(engine, archive);
  RegisterSettings(engine, archive);
  RegisterTables(engine, archive);
  RegisterResources(engine, archive);
  RegisterLibraries(engine, archive);
}

}  // namespace kvxmlread
