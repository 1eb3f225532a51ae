#include "EffectBlockComponent.h"

#include "CornerReadout.h"
#include "EffectBlockAccessibilityHandler.h"
#include "ui/FineDrag.h"
#include "ui/FocusRing.h"

#include <cmath>
#include <utility>

const juce::String EffectBlockComponent::slotDragDescription { "fx_slot" };

EffectBlockComponent::EffectBlockComponent()
{
    setWantsKeyboardFocus (true);
    xSequencer.controls.addTo (*this);
    ySequencer.controls.addTo (*this);

    menuPresenter = [] (juce::PopupMenu menu, std::function<void (int)> callback)
    {
        menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(), std::move (callback));
    };
}

EffectBlockComponent::~EffectBlockComponent() = default;

void EffectBlockComponent::setEffectColour (juce::Colour colour)
{
    // Applied at every refresh; recolouring the controls is not free even when nothing changes.
    if (colour == effectColour && controlsColoured)
        return;

    effectColour = colour;
    controlsColoured = true;
    xSequencer.controls.setColours (colour, *palette);
    ySequencer.controls.setColours (colour, *palette);
}

void EffectBlockComponent::setPadPosition (float newX, float newY) noexcept
{
    x = newX;
    y = newY;
}

juce::Point<float> EffectBlockComponent::getHandleCentre() const noexcept
{
    return { layout.handleTravel.getX() + layout.handleTravel.getWidth() * juce::jlimit (0.0f, 1.0f, x),
             layout.handleTravel.getY() + layout.handleTravel.getHeight() * juce::jlimit (0.0f, 1.0f, 1.0f - y) };
}

juce::String EffectBlockComponent::getReadoutText() const
{
    if (viewMode == padMode && padHeld)
        return "X " + CornerReadout::percent (x) + "  Y " + CornerReadout::percent (y);

    if (viewMode != padMode && readoutStep.has_value())
        return CornerReadout::percent (shownSequencer().steps[(size_t) *readoutStep]);

    return {};
}

juce::Rectangle<int> EffectBlockComponent::getReadoutBounds() const
{
    const auto text = getReadoutText();

    if (text.isEmpty())
        return {};

    if (viewMode == padMode)
        return CornerReadout::boxFor (text, layout.interior, getHandleCentre(), false);

    return CornerReadout::boxFor (text, layout.sequencerArea, layout.steps[(size_t) *readoutStep].getCentre().toFloat(), true);
}

juce::String EffectBlockComponent::getTooltip()
{
    const juce::String everyView = "\nCtrl-drag to move this effect to another slot. Right-click: MIDI learn.";

    if (viewMode == padMode)
        return "Drag to play X (left to right) and Y (bottom to top); Shift-drag for fine moves." + everyView;

    return "Draw the steps with the mouse; above or below the bars draws 1 or 0." + everyView;
}

//==============================================================================
void EffectBlockComponent::resized()
{
    layout = EditorLayout::BlockLayout (getWidth());
    xSequencer.controls.layOut (layout);
    ySequencer.controls.layOut (layout);
}

//==============================================================================
bool EffectBlockComponent::Picture::operator== (const Picture& other) const
{
    return viewMode == other.viewMode && x == other.x && y == other.y && colour == other.colour
        && hoverColour == other.hoverColour && dragOver == other.dragOver && padHeld == other.padHeld
        && readoutStep == other.readoutStep && steps == other.steps && xActive == other.xActive
        && yActive == other.yActive && xGlow == other.xGlow && yGlow == other.yGlow && length == other.length
        && playingStep == other.playingStep && stepFramed == other.stepFramed && selectedStep == other.selectedStep;
}

EffectBlockComponent::Picture EffectBlockComponent::currentPicture() const
{
    Picture picture;
    picture.viewMode = viewMode;
    picture.x = x;
    picture.y = y;
    picture.colour = effectColour.getARGB();
    picture.dragOver = dragOver;
    picture.hoverColour = dragOver ? hoverColour.getARGB() : 0;
    picture.padHeld = padHeld;
    picture.readoutStep = readoutStep.value_or (-1);

    const auto playingValue = [] (const Sequencer& sequencer)
    {
        return sequencer.steps[(size_t) juce::jlimit (0, Torvelle::numSequencerSteps - 1, sequencer.playingStep)];
    };

    picture.xActive = xSequencer.active;
    picture.yActive = ySequencer.active;

    if (viewMode == padMode)
    {
        picture.xGlow = xSequencer.active ? playingValue (xSequencer) : 0.0f;
        picture.yGlow = ySequencer.active ? playingValue (ySequencer) : 0.0f;
    }
    else
    {
        const auto& sequencer = shownSequencer();
        picture.steps = sequencer.steps;
        picture.length = sequencer.length;
        picture.playingStep = sequencer.active ? sequencer.playingStep : -1;
        picture.stepFramed = isStepFramed();
        picture.selectedStep = picture.stepFramed ? selectedStep : 0;
    }

    return picture;
}

void EffectBlockComponent::repaintIfChanged()
{
    // Compared with what was asked rather than what was painted: a paint clipped to a small area
    // (a tooltip's, a readout's) must not count as the whole new picture.
    if (auto picture = currentPicture(); picture != requestedPicture)
    {
        requestedPicture = picture;
        repaint();
    }
}

void EffectBlockComponent::paint (juce::Graphics& g)
{
    g.setColour (dragOver ? hoverColour : palette->getColour (ColourPalette::background));
    g.fillRect (layout.frame);

    g.setColour (palette->getColour (ColourPalette::blockInterior));
    g.fillRect (layout.interior);

    if (viewMode == xSequenceMode || viewMode == ySequenceMode)
        paintSteps (g);
    else
        paintPad (g);

    if (const auto readout = getReadoutText(); readout.isNotEmpty())
        CornerReadout::draw (g, readout, getReadoutBounds(), effectColour, *palette);
}

void EffectBlockComponent::paintPad (juce::Graphics& g)
{
    const auto handle = getHandleCentre();
    auto glow = handle;

    // The glow and the ring follow the running sequencers; the handle keeps showing X and Y themselves.
    if (xSequencer.active)
        glow.x = layout.handleTravel.getX() + layout.handleTravel.getWidth() * xSequencer.steps[(size_t) juce::jlimit (0, Torvelle::numSequencerSteps - 1, xSequencer.playingStep)];

    if (ySequencer.active)
        glow.y = layout.handleTravel.getY() + layout.handleTravel.getHeight() * (1.0f - ySequencer.steps[(size_t) juce::jlimit (0, Torvelle::numSequencerSteps - 1, ySequencer.playingStep)]);

    const auto interior = layout.interior;
    g.setGradientFill (juce::ColourGradient (effectColour.withAlpha ((juce::uint8) 0x23), glow,
                                             effectColour.withAlpha ((juce::uint8) 0), interior.getBottomLeft().toFloat(),
                                             true));
    g.fillRect (interior);

    if (xSequencer.active || ySequencer.active)
    {
        const auto ringDiameter = juce::jmax (0.0f, 2.0f * EditorLayout::handleRadius - 6.0f);
        g.setColour (effectColour.withAlpha ((juce::uint8) 0x66));
        g.drawEllipse (juce::Rectangle<float> (ringDiameter, ringDiameter).withCentre (glow), 2.0f);
    }

    const auto handleDiameter = 2.0f * EditorLayout::handleRadius;
    g.setColour (effectColour);
    g.fillEllipse (juce::Rectangle<float> (handleDiameter, handleDiameter).withCentre (handle));
}

void EffectBlockComponent::paintSteps (juce::Graphics& g)
{
    const auto& sequencer = shownSequencer();
    const auto grey = palette->getColour (ColourPalette::idleStep);
    const auto bright = sequencer.active ? effectColour : grey;
    const auto dimmed = bright.withMultipliedBrightness (0.5f);
    const auto greyDimmed = grey.withMultipliedBrightness (0.5f);
    const auto beatBackground = palette->getColour (ColourPalette::beatStep);
    const auto stepBackground = beatBackground.withAlpha ((juce::uint8) juce::roundToInt (beatBackground.getAlpha() * 0.5f));

    for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
    {
        const auto& step = layout.steps[(size_t) k];
        const auto onBeat = k % 4 == 0;

        g.setColour (onBeat ? beatBackground : stepBackground);
        g.fillRect (step.withHeight (step.getHeight() + 2));

        const auto value = juce::jlimit (0.0f, 1.0f, sequencer.steps[(size_t) k]);
        const auto barHeight = (int) std::floor ((float) step.getHeight() * value);
        const auto bar = juce::Rectangle<int> (step.getX(), step.getBottom() - barHeight, step.getWidth(), barHeight);

        if (k < sequencer.length)
            g.setColour (onBeat ? bright : dimmed);
        else
            g.setColour (onBeat ? grey : greyDimmed);

        g.fillRect (bar);

        if (sequencer.active && k == sequencer.playingStep)
        {
            g.setColour (palette->getColour (ColourPalette::playingStep));
            g.fillRect (bar.withHeight (bar.getHeight() + 2));
        }
    }

    g.setColour (palette->getColour (ColourPalette::sequencerPanel));
    g.fillRect (layout.panels[SequencerControls::rate]);
    g.fillRect (layout.panels[SequencerControls::length]);
}

//==============================================================================
void EffectBlockComponent::setPadFromMouse (juce::Point<float> position)
{
    // Relative to the block's corner and not clamped: the parameters clamp, and the next refresh brings the pad back.
    x = position.x / (float) layout.frame.getWidth();
    y = 1.0f - position.y / (float) layout.frame.getHeight();
}

void EffectBlockComponent::movePad (const juce::MouseEvent& e)
{
    if (! e.mods.isShiftDown())
    {
        fineDragStart.reset();
        setPadFromMouse (e.position);
        return;
    }

    // With Shift the handle moves by a tenth of the mouse's movement instead of jumping to the mouse.
    if (! fineDragStart.has_value())
        fineDragStart = FineDragStart { e.position, { juce::jlimit (0.0f, 1.0f, x), juce::jlimit (0.0f, 1.0f, y) } };

    const auto moved = (e.position - fineDragStart->mouse) * FineDrag::ratio;
    x = fineDragStart->pad.x + moved.x / (float) layout.frame.getWidth();
    y = fineDragStart->pad.y - moved.y / (float) layout.frame.getHeight();
}

void EffectBlockComponent::mouseDown (const juce::MouseEvent& e)
{
    // A press starts afresh, also when the release of a menu click went to the menu.
    dragToMove = false;
    rightClickActive = false;
    strokePosition.reset();
    endEdit();
    readoutStep.reset();
    fineDragStart.reset();
    padHeld = false;

    if (e.mods.isCtrlDown() && e.mods.isLeftButtonDown())
    {
        dragToMove = true;
    }
    else if (e.mods.isRightButtonDown())
    {
        rightClickActive = true;
        showContextMenu();
    }
    else if (e.mods.isLeftButtonDown() && viewMode == padMode)
    {
        beginEdit();
        padHeld = true;
        movePad (e);
        padPressed.sendSynchronousChangeMessage();
    }
    else if (e.mods.isLeftButtonDown() && layout.sequencerArea.contains (e.getPosition()))
    {
        // A press alone sets no step; it is where a stroke starts.
        beginEdit();
        strokePosition = e.getPosition();
    }
}

void EffectBlockComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (dragToMove)
    {
        if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
            container->startDragging (slotDragDescription, this, juce::ScaledImage(), false);
    }
    else if (rightClickActive)
    {
        return;
    }
    else if (viewMode == padMode)
    {
        if (e.mods.isLeftButtonDown())
        {
            movePad (e);
            padDragged.sendSynchronousChangeMessage();
        }
    }
    else if (strokePosition.has_value() || layout.sequencerArea.contains (e.getPosition()))
    {
        // A stroke starts on the bars; once started it goes on wherever the mouse goes.
        drawStrokeTo (e.getPosition());
    }
}

void EffectBlockComponent::mouseUp (const juce::MouseEvent& e)
{
    if (dragToMove || rightClickActive)
    {
        dragToMove = false;
        rightClickActive = false;
        return;
    }

    if (viewMode == padMode)
    {
        padHeld = false;
        if (e.mods.isLeftButtonDown())
        {
            movePad (e);
            padReleased.sendSynchronousChangeMessage();
        }
    }
    else if (strokePosition.has_value() && *strokePosition != e.getPosition())
    {
        drawStrokeTo (e.getPosition());
    }
    else
    {
        drawStepFromRelease (e);
    }
    strokePosition.reset();
    readoutStep.reset();
    endEdit();
}

void EffectBlockComponent::beginEdit()
{
    editUnderWay = true;
    editBegan.sendSynchronousChangeMessage();
}

void EffectBlockComponent::endEdit()
{
    if (std::exchange (editUnderWay, false))
        editEnded.sendSynchronousChangeMessage();
}

//==============================================================================
juce::PopupMenu EffectBlockComponent::createContextMenu (bool canLearn, int xController, int yController)
{
    const auto header = [] (const char* axis, int controller)
    {
        return juce::String (axis) + ": " + (controller >= 0 ? "CC " + juce::String (controller) : juce::String ("NOT MAPPED"));
    };

    juce::PopupMenu menu;
    menu.addSectionHeader (header ("X", xController));
    menu.addItem (mapXItem, "MAP LAST MOVED CC TO X", canLearn);
    menu.addItem (clearXItem, "CLEAR X CC MAPPING", xController >= 0);
    menu.addSectionHeader (header ("Y", yController));
    menu.addItem (mapYItem, "MAP LAST MOVED CC TO Y", canLearn);
    menu.addItem (clearYItem, "CLEAR Y CC MAPPING", yController >= 0);
    return menu;
}

void EffectBlockComponent::showContextMenu()
{
    // The menu runs without a modal loop; the block may be gone when the user chooses.
    const auto menu = createContextMenu (controllerReceived(), assignedController (Torvelle::xControl), assignedController (Torvelle::yControl));
    menuPresenter (menu, [safeThis = SafePointer<EffectBlockComponent> (this)] (int itemId)
    {
        if (safeThis != nullptr)
            safeThis->menuItemChosen (itemId);
    });
}

void EffectBlockComponent::menuItemChosen (int itemId)
{
    switch (itemId)
    {
        case mapXItem:   mapX.sendSynchronousChangeMessage(); break;
        case mapYItem:   mapY.sendSynchronousChangeMessage(); break;
        case clearXItem: clearX.sendSynchronousChangeMessage(); break;
        case clearYItem: clearY.sendSynchronousChangeMessage(); break;
        default: break;
    }
}

//==============================================================================
void EffectBlockComponent::drawStrokeTo (juce::Point<int> mouse)
{
    // Mouse events arrive far apart in a fast stroke: every bar between the last position and this
    // one takes the height of the line joining them there, so no bar is skipped. Above or below the
    // bars the stroke sets 1 or 0.
    const auto from = strokePosition.value_or (mouse);
    strokePosition = mouse;

    const auto left = juce::jmin (from.x, mouse.x);
    const auto right = juce::jmax (from.x, mouse.x);
    for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
    {
        const auto& step = layout.steps[(size_t) k];
        if (step.getRight() < left || step.getX() > right)
            continue;

        // The bar under the mouse takes the mouse's height; the others the line's height at their
        // middle, or at the stroke's end where it stops inside them.
        int y = mouse.y;
        if (mouse.x >= step.getX() && mouse.x <= step.getRight())
        {
            readoutStep = k;
        }
        else
        {
            const auto x = juce::jlimit (left, right, step.getCentreX());
            const auto t = (double) (x - from.x) / (double) (mouse.x - from.x);
            y = juce::roundToInt (from.y + t * (mouse.y - from.y));
        }
        storeStep (k, juce::jlimit (layout.sequencerArea.getY(), layout.sequencerArea.getBottom(), y));
    }

    sendStepsEdited();
}

void EffectBlockComponent::drawStepFromRelease (const juce::MouseEvent& e)
{
    const auto mouse = e.getPosition();

    if (! layout.sequencerArea.contains (mouse))
        return;

    for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
    {
        if (layout.steps[(size_t) k].contains (mouse))
        {
            storeStep (k, mouse.y);
            break;
        }
    }

    sendStepsEdited();
}

void EffectBlockComponent::storeStep (int step, int mouseY)
{
    const auto& bounds = layout.steps[(size_t) step];
    const auto value = (float) (bounds.getBottom() - mouseY) / (float) bounds.getHeight();
    shownSequencer().steps[(size_t) step] = juce::jlimit (0.0f, 1.0f, value);
    repaint (bounds.withHeight (bounds.getHeight() + 2));
}

void EffectBlockComponent::sendStepsEdited()
{
    if (viewMode == ySequenceMode)
        yStepsEdited.sendSynchronousChangeMessage();
    else
        xStepsEdited.sendSynchronousChangeMessage();
}

//==============================================================================
bool EffectBlockComponent::isInterestedInDragSource (const SourceDetails&)
{
    return true;
}

void EffectBlockComponent::itemDragEnter (const SourceDetails& details)
{
    const auto& description = details.description;

    if (description.isInt() || description.isInt64())
    {
        const auto type = (int) description;

        if (juce::isPositiveAndBelow (type, (int) typeTable->entries.size()))
            hoverColour = juce::Colour (typeTable->categoryColours[(size_t) typeTable->entries[(size_t) type].category]);
    }
    else if (description.toString() == slotDragDescription && description.isString())
    {
        if (auto* source = dynamic_cast<EffectBlockComponent*> (details.sourceComponent.get()))
            hoverColour = source->getEffectColour();
    }

    dragOver = true;
    repaint();
}

void EffectBlockComponent::itemDragExit (const SourceDetails&)
{
    dragOver = false;
    repaint();
}

void EffectBlockComponent::itemDropped (const SourceDetails& details)
{
    dropDescription = details.description;
    dropSource = details.sourceComponent.get();
    dragOver = false;
    repaint();
    dropped.sendSynchronousChangeMessage();
}

//==============================================================================
bool EffectBlockComponent::keyPressed (const juce::KeyPress& key)
{
    // Keys that a focused sequencer control passes on are not the block's.
    const auto modifiers = key.getModifiers();
    if (! hasKeyboardFocus (false) || modifiers.isCommandDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    const auto code = key.getKeyCode();
    const auto horizontal = code == juce::KeyPress::rightKey ? 1 : code == juce::KeyPress::leftKey ? -1 : 0;
    const auto vertical = code == juce::KeyPress::upKey ? 1 : code == juce::KeyPress::downKey ? -1 : 0;
    if (horizontal == 0 && vertical == 0)
        return false;

    // A press under way keeps its action to itself; the keys wait for the release.
    if (editUnderWay)
        return true;

    const auto step = modifiers.isShiftDown() ? fineKeyStep : keyStep;
    if (viewMode == padMode)
        editPad (x + (float) horizontal * step, y + (float) vertical * step);
    else if (horizontal != 0)
        selectStep (selectedStep + horizontal);
    else
        editSelectedStep (shownSequencer().steps[(size_t) selectedStep] + (float) vertical * step);

    keysUsed = true;
    repaint();
    return true;
}

void EffectBlockComponent::editPad (float newX, float newY)
{
    newX = juce::jlimit (0.0f, 1.0f, newX);
    newY = juce::jlimit (0.0f, 1.0f, newY);
    if (newX == x && newY == y)
        return;

    beginEdit();
    setPadPosition (newX, newY);
    padReleased.sendSynchronousChangeMessage();
    endEdit();
    repaint();
}

void EffectBlockComponent::editSelectedStep (float value)
{
    // Thousandths, so that a hundred presses of the key make exactly 1.
    const auto newValue = juce::jlimit (0.0f, 1.0f, std::round (value * 1000.0f) / 1000.0f);
    auto& step = shownSequencer().steps[(size_t) selectedStep];
    if (newValue == step)
        return;

    beginEdit();
    step = newValue;
    sendStepsEdited();
    endEdit();
    repaint();
}

void EffectBlockComponent::selectStep (int step)
{
    selectedStep = juce::jlimit (0, Torvelle::numSequencerSteps - 1, step);
    repaint();
}

void EffectBlockComponent::focusGained (FocusChangeType cause)
{
    FocusRing::follow (*this, cause);
    keysUsed = false;
    repaint();
}

void EffectBlockComponent::focusLost (FocusChangeType)
{
    repaint();
}

void EffectBlockComponent::paintOverChildren (juce::Graphics& g)
{
    if (! isStepFramed())
        return;

    const auto& step = layout.steps[(size_t) selectedStep];
    g.setColour (palette->getColour (ColourPalette::lightText));
    g.drawRect (step.expanded (1).withBottom (step.getBottom() + 4));
}

bool EffectBlockComponent::isStepFramed() const
{
    // The step the keys edit is framed while the keyboard is in use on the step editor.
    return viewMode != padMode && hasKeyboardFocus (false) && (keysUsed || hasFocusOutline());
}

std::unique_ptr<juce::AccessibilityHandler> EffectBlockComponent::createAccessibilityHandler()
{
    return std::make_unique<EffectBlockAccessibilityHandler> (*this);
}
