// The docking framework's user texts, kept in one place so that messages
// read alike; "%s" places are filled in order by DockFormat.
#pragma once

#include <QString>
#include <QStringList>

// Declared only, since this header names QObject just by pointer in DockDesignation.
class QObject;

// Layout tree checks.
inline constexpr char dkrsinvalidparentrootnode[] = "invalid parent, root node";
// These check texts are plain strings; the ones with "%s" places go through DockFormat, which
// fills the places in order.
inline constexpr char dkrsinvalidparentcustomsite[] = "invalid parent, custom sites parent must be nil";
inline constexpr char dkrsinvalidparentsplitter[] = "invalid parent, splitter needs parent layout";
// Seven places: three in a row around the node, one for the side, three in a row around the
// anchor; each takes its own value, and a place left without one still shows "%s".
inline constexpr char dkrsanchornotfound[] = "Anchor not found: Node=%s%s%s Anchors[%s]=%s%s%s";
inline constexpr char dkrsanchorisnotsplitter[] = "Anchor is not splitter: Node=%s%s%s Anchors[%s]=%s%s%s";
// Eight places, one more than the anchor texts, for the node's type between the node and the side.
inline constexpr char dkrsfreesideanchored[] =
    "A free side of a splitter must not be anchored: Node=%s%s%s Type=%s Anchors[%s]=%s%s%s";
// Nine places: node, parent, parent type, side and anchor, with three in a row around the node and
// around the anchor.
inline constexpr char dkrspageanchored[] =
    "A page must not be anchored: Node=%s%s%s Parent=%s ParentType=%s Anchors[%s]=%s%s%s";
inline constexpr char dkrsanchortowrongside[] = "Anchor to wrong side of splitter: Node=%s%s%s Anchors[%s]=%s%s%s";
inline constexpr char dkrsnochildrenallowed[] = "No children allowed for Node=%s%s%s Type=%s";
inline constexpr char dkrscustomsiteonesite[] = "Custom dock site %s%s%s can have only one site.";
// Ends with a colon so the found controls can follow it.
inline constexpr char dkrsoverlappingcontrols[] = "overlapping controls found :";
inline constexpr char dkrsemptyspace[] = "empty space found :";
// These two end with a space so that the offending name can be appended directly.
inline constexpr char dkrsemptyname[] = "Empty name: ";
inline constexpr char dkrsduplicatename[] = "Duplicate name: ";

// Layout files.
inline constexpr char dkrsboundsoutofrange[] =
    "Bounds out of range: Node=%s%s%s Left=%s Top=%s Width=%s Height=%s";
// Six places: three in a row around the root element found and three around the one expected.
inline constexpr char dkrsnotalayoutfile[] = "Not a layout file: the root element is %s%s%s, not %s%s%s";
inline constexpr char dkrsnestedtoodeeply[] = "Layout file nested too deeply: more than %s levels at line %s";
inline constexpr char dkrsmalformedxml[] = "Malformed layout file: %s at line %s, column %s";
inline constexpr char dkrstoomanynodes[] = "Layout too large: more than %s nodes in one tree";
inline constexpr char dkrsfiletoolarge[] = "Layout file too large: %s bytes, at most %s are read";
inline constexpr char dkrstoomanyelements[] = "Layout file too large: more than %s elements";
inline constexpr char dkrstaglong[] = "Layout file refused: a tag longer than %s characters at byte %s";
inline constexpr char dkrstoomanyentities[] = "Layout file refused: more than %s entity references";
// The range written out is that of a signed 32-bit whole number; two places, the attribute's name
// and its text.
inline constexpr char dkrsnumberoutofrange[] =
    "Layout file refused: %s=\"%s\" does not fit a whole number from -2147483648 to 2147483647";
// Three places: the element, the ChildCount text as read, and the number of items found.
inline constexpr char dkrschildcountmismatch[] =
    "Layout file refused: %s has ChildCount=\"%s\", items found: %s";
inline constexpr char dkrsnamesnopanel[] =
    "The layout names no panel: loading it would close every panel";
// One place, inside the parentheses, before the same closing as the text above.
inline constexpr char dkrsnamesnoknownpanel[] =
    "The layout names no panel of this program (%s): loading it would close every panel";
// One place each, for the file.
inline constexpr char dkrscannotreadfile[] = "Cannot read the file: %s";
inline constexpr char dkrscannotwritefile[] = "Cannot write the file: %s";

// Fills the "%s" places of a text, in order, with the given values; places
// without a value stay as they are.
QString DockFormat(const char *format, const QStringList &values);

// Dock master, headers and sites.
inline constexpr char dkrsdraganddockc[] = "Use the mouse to drag and dock window \"%c\"";
// The texts from here on are captions, tooltips and hints of the dock master, headers and sites;
// only some have "%s" places.
inline constexpr char dkrsclose[] = "Close";
// One place, filled by DockFormat.
inline constexpr char dkrsquit[] = "Quit %s";
inline constexpr char dkrsundock[] = "Undock";
inline constexpr char dkrsmerge[] = "Merge";
inline constexpr char dkrslocked[] = "Locked";
inline constexpr char dkrsdockingoptions[] = "Docking options";
inline constexpr char dkrsheaderposition[] = "Header position";
inline constexpr char dkrsautomatically[] = "Automatically";
inline constexpr char dkrstop[] = "Top";
inline constexpr char dkrsleft[] = "Left";
inline constexpr char dkrsright[] = "Right";
inline constexpr char dkrsbottom[] = "Bottom";
// One place, filled by DockFormat.
inline constexpr char dkrsenlargeside[] = "Enlarge %s side";
inline constexpr char dkrsmovepageleft[] = "Move page left";
inline constexpr char dkrsmovepageleftmost[] = "Move page leftmost";
inline constexpr char dkrsmovepageright[] = "Move page right";
inline constexpr char dkrsmovepagerightmost[] = "Move page rightmost";
inline constexpr char dkrstabposition[] = "Tab position";
inline constexpr char dkrsgeneraldockingoptions[] = "General docking options";
inline constexpr char dkrsdragthreshold[] = "Drag threshold";
inline constexpr char dkrsamountofpixelthemousehastodragbeforedragstarts[] = "Amount of pixel the mouse has to drag before drag starts";
inline constexpr char dkrsheaderalignleft[] = "Header align left";
// The hint states its rule as a percentage: a site 300 wide and 100 high gives 300.
inline constexpr char dkrsmoveheadertolefthint[] = "Move header to left when (Width/Height)*100>=HeaderAlignLeft";
inline constexpr char dkrsheaderaligntop[] = "Header align top";
// The same percentage as above, compared the other way: a site 100 wide and 300 high gives about
// 33.
inline constexpr char dkrsmoveheadertotophint[] = "Move header to top when (Width/Height)*100<=HeaderAlignTop";
inline constexpr char dkrsnocaptionsforfloatingsites[] = "No captions for floating sites";
inline constexpr char dkrshidecaptionsforfloatinghint[] = "Hide header captions for sites with only one docked control, as that is already shown in the normal window title";
inline constexpr char dkrsscaleonresize[] = "Scale on resize";
inline constexpr char dkrsscalesubsitesonresizehint[] = "Scale sub sites when a site is resized";
inline constexpr char dkrsshowheadercaptions[] = "Show header captions";
inline constexpr char dkrsshowcaptionsindockheaderhint[] = "Show captions of docked controls in the header";
inline constexpr char dkrssplitterwidth[] = "Splitter width";
inline constexpr char dkrssplitterthickness[] = "Splitter thickness";
inline constexpr char dkrsmissingcontrolname[] = "missing control name";
inline constexpr char dkrsmodalformscannotbemadedockable[] = "modal forms can not be made dockable";
inline constexpr char dkrscontrolisalreadyadocksite[] = "control is already a docksite";
// Two places: the control and its parent.
inline constexpr char dkrsnotsupportedhasparent[] = "Not supported: %s has parent %s";
// Two places: the kind requested and the kind created.
inline constexpr char dkrsrequestedbutcreated[] = "%s requested, but %s created";
// Ends with a colon and a space so that a name can follow it directly.
inline constexpr char dkrsinvalidrootcontrolforsave[] = "invalid root control for save: ";
inline constexpr char dkrsnotadocksite[] = "not a docksite: ";

// A control as messages name it: its component name, a colon, its class.
QString DockDesignation(const QObject *object);
