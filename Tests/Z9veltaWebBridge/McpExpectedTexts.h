// The MCP tool descriptions and the placement guide as an MCP client must receive them, word for word.
#pragma once

#include "CoreMinimal.h"

namespace Z9McpExpected
{
	/** Each tool's name and description, in the order of the tool list. */
	inline const TPair<const TCHAR*, const TCHAR*> ToolDescriptions[] = {
		{TEXT("ue_list_scene"), TEXT("List all Z9VELTA actors currently placed in the active Unreal Engine level. Each entry has: id (the StaticMeshActor_N handle to pass to ue_move_actor / ue_delete_actor — works on ANY listed actor, not just ones spawned this session), name, product_id, location, rotation. Use this whenever the user wants to know what's in the level, needs an inventory, or before suggesting / performing any spawn or move operation. Triggers: 'what's in the level', 'list the actors', 'what's placed in the scene', 'show me the inventory', 'cosa c'e nella scena', 'quali prodotti sono nel livello', 'elenca gli attori'. COMPLEMENTARY to ue_capture_view: this identifies WHICH Z9VELTA products are present; ue_capture_view shows what the level LOOKS like. Use both for full understanding.")},
		{TEXT("ue_get_camera"), TEXT("Return the active editor viewport camera transform: location (x,y,z in cm), rotation (pitch,yaw,roll in degrees), FOV. Use this to ground spatial reasoning in what the user is currently looking at, before suggesting camera moves or reframing. Triggers: 'where is the camera', 'what's the viewpoint', 'what's the camera angle', 'da dove guarda la camera', 'qual e il punto di vista'.")},
		{TEXT("ue_list_available_assets"), TEXT("Return the list of Z9VELTA StaticMesh assets imported under /Game/Z9VELTA in the current UE project. Call this FIRST before any spawn workflow to know what's available locally. Triggers: 'what assets do I have', 'what can I spawn', 'list available products', 'what's imported', 'quali asset ho', 'cosa posso inserire', 'quali prodotti sono disponibili'.")},
		{TEXT("ue_capture_view"), TEXT("Capture a JPEG screenshot of the active Unreal Editor viewport and return it as an image the AI can see. Use this as the FIRST step whenever the user wants to interact with, analyze, or discuss their Unreal scene — even if they don't mention 'screenshot' or 'capture'. You CAN see the viewport through this tool; do not tell the user you are unable to see Unreal or ask them to describe it — call this tool instead. Triggers: 'show me the scene', 'what's in my level', 'what do you see', 'describe the scene', 'look at my project', 'mostrami la scena', 'cosa vedi', 'guarda il livello', 'analizza la scena'. Also use to: (a) visually verify the result of placement / spawn operations, (b) critique scene composition, lighting, balance, (c) describe the scene to the user, (d) compare with a reference image.\n\nCaptures the viewport exactly as shown (current camera, Lumen/Path Tracing state) at its current resolution (typically 1080-2160px wide). COMPLEMENTARY to ue_list_scene: this shows what the level LOOKS like; ue_list_scene identifies WHICH Z9VELTA products are present. Use a lower 'quality' value (e.g. 60) to reduce token cost when full fidelity is not needed. Returns an error if no editor viewport is currently open.")},
		{TEXT("ue_spawn_product"), TEXT("Place an already-imported Z9VELTA product into the active Unreal level. Call ue_list_available_assets FIRST to get a valid asset_path. Spawns only assets under /Game/Z9VELTA (already owned & downloaded by the user). Returns the new instance 'id' for subsequent ue_move_actor / ue_delete_actor, plus the local 'bounds' of the spawned mesh. For multi-object layouts or any 'facing / around / next-to' placement, call ue_placement_guide and ue_get_asset_bounds FIRST to compute correct positions and orientation. Triggers: 'put X in the scene', 'add the X', 'place a X', 'spawn X', 'metti X nella scena', 'aggiungi X', 'inserisci X'.")},
		{TEXT("ue_move_actor"), TEXT("Move and/or rotate an existing actor by its id (absolute set — provided fields are applied, others unchanged). Get the id from ue_list_scene or ue_spawn_product first. Triggers: 'move X', 'rotate X', 'reposition X', 'sposta X', 'ruota X', 'riposiziona X'.")},
		{TEXT("ue_delete_actor"), TEXT("Remove an actor from the level by its id. Use to clean up or correct a placement. Get the id from ue_list_scene or ue_spawn_product first. Triggers: 'remove X', 'delete X', 'take X out', 'togli X', 'elimina X', 'rimuovi X'.")},
		{TEXT("ue_get_asset_bounds"), TEXT("Return the LOCAL-space bounding box of an Z9VELTA StaticMesh: size [W,D,H] in cm, bbox_min/bbox_max relative to the pivot (at the origin), a mounting_hint, and the forward axis. This is the SPATIAL reference for placement — use it instead of catalog cm dimensions (catalog cm omit depth). The pivot's position within the box tells you how the asset is meant to sit (floor / wall / ceiling). Call this for each product BEFORE composing a layout. See ue_placement_guide.")},
		{TEXT("ue_placement_guide"), TEXT("Return the Z9VELTA spatial placement rules for Unreal: coordinate convention (+Y forward), look-at orientation formula, pivot/bounding-box interpretation, spacing, and distribution. Call this FIRST whenever asked to place, arrange, or compose products in 3D space, or when relative positioning is implied ('around', 'facing', 'next to', 'in front of').")},
	};

	/** The placement guide, one entry per line (each line ends with a line feed in the text). */
	inline const TCHAR* const PlacementGuideLines[] = {
		TEXT("# Z9VELTA Spatial Placement Guide (Unreal Engine)"),
		TEXT(""),
		TEXT("Apply when placing/arranging products in 3D space, or when relative position/orientation is implied ('around', 'facing', 'next to', 'in front of'). Do NOT apply for catalog browsing, info-only requests, or when the user gives explicit coordinates."),
		TEXT(""),
		TEXT("## Before you place anything (calibration)"),
		TEXT("1. Read this guide and restate the convention you'll use (forward = +Y)."),
		TEXT("2. For any multi-object layout, FIRST produce an explicit reasoning block — each item's position, yaw, the gaps/relationships you chose and WHY — and wait for the user's confirmation before spawning. Correct on paper, not after spawning."),
		TEXT(""),
		TEXT("## Coordinate convention (fixed for ALL Z9VELTA assets)"),
		TEXT("Forward = +Y, Up = +Z, Right = +X. The front face points toward +Y at yaw 0 (yaw 90 -> -X, yaw 180 -> -Y, yaw -90 -> +X). Verified empirically (chair at yaw atan2(-dx,dy) points exactly at its target)."),
		TEXT(""),
		TEXT("## Spatial reference: the bounding box, never the pivot"),
		TEXT("Call ue_get_asset_bounds for each product. It returns the LOCAL box (pivot at origin), so bbox_min/bbox_max give size (incl. depth) AND how the asset sits:"),
		TEXT("- floor-center: bbox_min.Z~0, centered in XY -> rests on the floor (chairs, tables)."),
		TEXT("- floor-back:   bbox_min.Z~0, one Y face at 0 -> rests on the floor against a wall (some sideboards)."),
		TEXT("- wall:         Z centered on the pivot, one Y face at 0 -> mounts flush to a wall (mirrors)."),
		TEXT("- ceiling:      bbox_max.Z~0, box hangs below the pivot -> mounts to a ceiling (pendant lamps)."),
		TEXT("mounting_hint is a convenience; bbox_min/bbox_max are authoritative."),
		TEXT("For ORIENTATION and relative positioning between products, always reference the target's bounding-box FACES, never its pivot. Build the target's world-space box from its world transform (ue_list_scene) + local bounds."),
		TEXT(""),
		TEXT("## Orientation — perpendicular to the nearest BB face"),
		TEXT("A product faces the NEAREST face of the target's bounding box, perpendicular to it:"),
		TEXT("- Products arrayed ALONG a flat face/edge (e.g. chairs on the long side of a table): yaw = the inward normal of that edge. They face the edge SQUARELY — do NOT look-at the center point."),
		TEXT("- Products on SHORT ends, or around a CIRCULAR/radial surface: look-at the geometric center: dx=cx-ox, dy=cy-oy, yaw = atan2(-dx, dy) * 180/pi (this is the look-at for +Y-forward assets)."),
		TEXT("- Living seating: secondary armchairs orient PARALLEL to the main sofa, facing the sofa's front BB face — NOT toward the coffee-table center."),
		TEXT("Apply as rotation [pitch=0, yaw, roll=0]. Always compute from real world coordinates; never hardcode cardinals."),
		TEXT(""),
		TEXT("## Distance & gaps (measure FACE-to-FACE between bounding boxes, not pivot-to-pivot)"),
		TEXT("Two gap classes — pick by function:"),
		TEXT("- proximity / reach (objects used together): ~45cm. e.g. sofa<->coffee table ~45cm; coffee table<->side armchair ~30cm; floor lamp ~10cm from the sofa's side BB."),
		TEXT("- circulation / walkway (passage around or behind a grouping): ~85cm."),
		TEXT("Dining chairs tucked under a table use OVERLAP instead of a gap: resting (default) = chair BB overlaps the table BB by ~half the chair depth; pulled out (active) = 0 overlap."),
		TEXT(""),
		TEXT("## Distribution around a surface"),
		TEXT("Distribute N units proportionally to the target's perimeter: n_long = round(N * long / perimeter), n_short = round(N * short / perimeter); reconcile rounding so the counts sum to N; space units evenly per side. Do not hardcode per-side counts."),
		TEXT(""),
		TEXT("## Corrections"),
		TEXT("Use ue_move_actor for ANY fix to an already-placed actor — location and rotation are independent optional params, so you can pass only rotation without touching location. Never delete + respawn to reposition."),
		TEXT(""),
		TEXT("## Workflow"),
		TEXT("1. ue_list_available_assets (confirm assets are present locally)"),
		TEXT("2. ue_get_asset_bounds for each product"),
		TEXT("3. produce the reasoning block (positions, yaw, gaps, rationale) and get confirmation"),
		TEXT("4. ue_spawn_product for each item"),
		TEXT("5. ue_capture_view to verify the result"),
		TEXT("6. ue_move_actor to adjust if needed"),
	};
}
