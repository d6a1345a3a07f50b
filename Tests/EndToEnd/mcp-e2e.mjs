// End-to-end: the headless editor on a temporary copy of Demo/ serves MCP; the official TypeScript SDK connects over
// Streamable HTTP, lists the tools, calls each one, spawns, moves, deletes and undoes, and a browser-style request
// with a foreign Origin is refused. Run by CTest; arguments: --editor --builder --jpeg-probe --source.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, cpSync, rmSync, readdirSync, writeFileSync, symlinkSync, existsSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";

const here = dirname(fileURLToPath(import.meta.url));
if (!existsSync(join(here, "node_modules", "@modelcontextprotocol", "sdk"))) {
  console.error("The MCP SDK is not installed: run Scripts/install-deps.sh --tests (npm ci in Tests/EndToEnd).");
  process.exit(1);
}
const { Client } = await import("@modelcontextprotocol/sdk/client/index.js");
const { StreamableHTTPClientTransport } = await import("@modelcontextprotocol/sdk/client/streamableHttp.js");

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, value, index, all) =>
  (index % 2 === 0 ? [...pairs, [value.replace(/^--/, ""), all[index + 1]]] : pairs), []));
for (const key of ["editor", "builder", "jpeg-probe", "source"]) {
  assert.ok(args[key], `missing --${key}`);
}

const workDir = mkdtempSync(join(tmpdir(), "z9-mcp-e2e-"));
const project = join(workDir, "Demo");
let editor = null;
const log = [];

function cleanUp() {
  if (editor && editor.exitCode === null) {
    editor.kill("SIGKILL");
  }
  rmSync(workDir, { recursive: true, force: true });
}

/** Resolves with the first log line that matches, or rejects when the editor exits or the time is up. */
function waitForLine(pattern, seconds) {
  return new Promise((resolve, reject) => {
    const found = log.find((line) => pattern.test(line));
    if (found) {
      return resolve(found);
    }
    const timer = setTimeout(() => reject(new Error(`timed out waiting for ${pattern}\n${log.join("\n")}`)), seconds * 1000);
    const onLine = (line) => {
      if (pattern.test(line)) {
        clearTimeout(timer);
        editor.off("line", onLine);
        resolve(line);
      }
    };
    editor.on("line", onLine);
    editor.once("exit", (code) => reject(new Error(`editor exited (${code}) before ${pattern}\n${log.join("\n")}`)));
  });
}

function textOf(result) {
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, "text");
  return result.content[0].text;
}

const jsonOf = (result) => JSON.parse(textOf(result));

try {
  // A throw-away copy of the demo project that sees the repository's plug-in.
  cpSync(join(args.source, "Demo"), project, {
    recursive: true,
    filter: (path) => !/[/\\](Saved|Intermediate|Plugins)$/.test(path) && !/Content[/\\]Z9VELTA$/.test(path),
  });
  mkdirSync(join(project, "Plugins"), { recursive: true });
  symlinkSync(join(args.source, "Plugins", "Z9VELTA"), join(project, "Plugins", "Z9VELTA"));
  const packages = readdirSync(join(args.source, "Demo", "Packages")).filter((name) => name.endsWith(".json")).sort();
  const packageFiles = packages.map((name) => {
    const out = join(workDir, name.replace(/\.json$/, ".z9pak"));
    execFileSync(args.builder, [join(args.source, "Demo", "Packages", name), out]);
    return out;
  });

  editor = spawn(args.editor, [join(project, "Demo.uproject"), `-ImportPackage=${packageFiles.join(",")}`, "-Map=/Game/Maps/Showroom",
    "-HttpServerPortMap=30011:0"],
    { stdio: ["pipe", "pipe", "pipe"] });
  let pending = "";
  const onData = (chunk) => {
    pending += chunk.toString("utf8");
    let newline;
    while ((newline = pending.indexOf("\n")) >= 0) {
      const line = pending.slice(0, newline);
      pending = pending.slice(newline + 1);
      log.push(line);
      editor.emit("line", line);
    }
  };
  editor.stdout.on("data", onData);
  editor.stderr.on("data", onData);

  const listening = await waitForLine(/Created new HttpListener on 127\.0\.0\.1:(\d+)/, 60);
  const port = Number(/127\.0\.0\.1:(\d+)/.exec(listening)[1]);
  await waitForLine(/Headless editor running/, 60);
  const url = new URL(`http://127.0.0.1:${port}/mcp`);

  // A browser page of another site is refused before anything is handled.
  const foreign = await fetch(url, {
    method: "POST", headers: { "Content-Type": "application/json", Origin: "https://evil.example" },
    body: JSON.stringify({ jsonrpc: "2.0", id: 1, method: "tools/list" }),
  });
  assert.equal(foreign.status, 403);
  assert.equal(await foreign.text(), "");
  const local = await fetch(`http://127.0.0.1:${port}/health`, { headers: { Origin: "http://localhost:5173" } });
  assert.equal(local.status, 200);
  assert.deepEqual(await local.json(), { status: "ok", service: "z9velta-ue-mcp" });

  // Streamable HTTP: a POST of a notification alone is accepted with no body; the endpoint offers no GET stream.
  const notification = await fetch(url, {
    method: "POST", headers: { "Content-Type": "application/json", Accept: "application/json, text/event-stream" },
    body: JSON.stringify({ jsonrpc: "2.0", method: "notifications/initialized" }),
  });
  assert.equal(notification.status, 202);
  assert.equal(await notification.text(), "");
  const stream = await fetch(url, { headers: { Accept: "text/event-stream" } });
  assert.equal(stream.status, 405);
  await stream.text();

  const client = new Client({ name: "z9velta-e2e", version: "1.0.0" });
  const errors = [];
  client.onerror = (error) => errors.push(error);
  await client.connect(new StreamableHTTPClientTransport(url));
  assert.equal(client.getServerVersion().name, "Z9VELTA");
  assert.equal(client.getServerVersion().version, "1.1.0");
  assert.deepEqual(client.getServerCapabilities().tools, { listChanged: false });

  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((tool) => tool.name), ["ue_list_scene", "ue_get_camera", "ue_list_available_assets", "ue_capture_view",
    "ue_spawn_product", "ue_move_actor", "ue_delete_actor", "ue_get_asset_bounds", "ue_placement_guide"]);
  assert.deepEqual(tools[4].inputSchema.required, ["asset_path"]);

  const guide = textOf(await client.callTool({ name: "ue_placement_guide", arguments: {} }));
  assert.ok(guide.startsWith("# Z9VELTA Spatial Placement Guide (Unreal Engine)\n"));
  assert.equal(guide.split("\n").length, 47);

  const assets = jsonOf(await client.callTool({ name: "ue_list_available_assets", arguments: {} }));
  assert.equal(assets.count, assets.assets.length);
  assert.ok(assets.count >= packages.length, JSON.stringify(assets));
  const chairPath = assets.assets.find((path) => path.endsWith("/SM_LoungeChair.SM_LoungeChair"));
  assert.ok(chairPath, JSON.stringify(assets));

  const bounds = jsonOf(await client.callTool({ name: "ue_get_asset_bounds", arguments: { asset_path: "LoungeChair" } }));
  assert.deepEqual(bounds.size, [84, 76, 81]);
  assert.equal(bounds.mounting_hint, "floor-center");
  assert.equal(bounds.forward, "+Y");
  assert.equal(bounds.asset_path, "LoungeChair");

  const camera = jsonOf(await client.callTool({ name: "ue_get_camera", arguments: {} }));
  assert.deepEqual(Object.keys(camera), ["location", "rotation", "fov"]);
  assert.equal(typeof camera.location.x, "number");

  const capture = await client.callTool({ name: "ue_capture_view", arguments: { quality: 60 } });
  assert.equal(capture.content[0].type, "image", JSON.stringify(capture).slice(0, 300));
  assert.equal(capture.content[0].mimeType, "image/jpeg");
  const jpegFile = join(workDir, "capture.jpg");
  writeFileSync(jpegFile, Buffer.from(capture.content[0].data, "base64"));
  assert.equal(execFileSync(args["jpeg-probe"], [jpegFile]).toString().trim(), "1280x720");

  const sceneBefore = jsonOf(await client.callTool({ name: "ue_list_scene", arguments: {} }));
  assert.ok(sceneBefore.actors.length >= 1, "the demo level places catalog products");

  // Refused calls change nothing.
  const refused = [
    [{ name: "ue_spawn_product", arguments: { asset_path: "/Game/Elsewhere/SM_X.SM_X" } }, "invalid_asset_path"],
    [{ name: "ue_spawn_product", arguments: { asset_path: chairPath, location: [1e300, 0, 0] } }, "invalid_argument"],
    [{ name: "ue_move_actor", arguments: { id: sceneBefore.actors[0].id, rotation: [0, "NaN", -1e200] } }, "invalid_argument"],
    [{ name: "ue_move_actor", arguments: { id: "NoSuchActor_1", location: [0, 0, 0] } }, "actor_not_found"],
    [{ name: "ue_delete_actor", arguments: { id: 42 } }, "actor_not_found"],
  ];
  for (const [call, error] of refused) {
    assert.equal(jsonOf(await client.callTool(call)).error, error, JSON.stringify(call));
  }
  assert.deepEqual(jsonOf(await client.callTool({ name: "ue_list_scene", arguments: {} })), sceneBefore);

  const spawned = jsonOf(await client.callTool({ name: "ue_spawn_product", arguments: { asset_path: chairPath, location: [100, 200, 0], rotation: [0, 90, 0] } }));
  assert.match(spawned.id, /^StaticMeshActor_\d+$/);
  assert.equal(spawned.name, "SM_LoungeChair");
  assert.equal(spawned.product_id, "demo-lounge-chair");
  assert.deepEqual(spawned.location, [100, 200, 0]);
  assert.equal(spawned.bounds.mounting_hint, "floor-center");
  const findIn = (scene) => scene.actors.find((actor) => actor.id === spawned.id);
  let entry = findIn(jsonOf(await client.callTool({ name: "ue_list_scene", arguments: {} })));
  assert.deepEqual(entry.location, [100, 200, 0]);
  assert.ok(Math.abs(entry.rotation[1] - 90) < 1e-6);

  const moved = jsonOf(await client.callTool({ name: "ue_move_actor", arguments: { id: spawned.id.toLowerCase(), location: [-50, 25, 10] } }));
  assert.deepEqual(moved.location, [-50, 25, 10]);
  assert.ok(Math.abs(moved.rotation[1] - 90) < 1e-6, "rotation not given stays unchanged");

  const deleted = jsonOf(await client.callTool({ name: "ue_delete_actor", arguments: { id: spawned.id } }));
  assert.deepEqual(deleted, { id: spawned.id, deleted: true });
  assert.equal(findIn(jsonOf(await client.callTool({ name: "ue_list_scene", arguments: {} }))), undefined);

  // Undo in the editor (its console) restores the deleted actor where the move left it, then undoes the move.
  editor.stdin.write("undo\n");
  await waitForLine(/Undo: Z9 MCP: Delete Actor/, 20);
  entry = findIn(jsonOf(await client.callTool({ name: "ue_list_scene", arguments: {} })));
  assert.deepEqual(entry.location, [-50, 25, 10]);
  editor.stdin.write("undo\n");
  await waitForLine(/Undo: Z9 MCP: Move Actor/, 20);
  entry = findIn(jsonOf(await client.callTool({ name: "ue_list_scene", arguments: {} })));
  assert.deepEqual(entry.location, [100, 200, 0]);

  const unknown = textOf(await client.callTool({ name: "ue_fly", arguments: {} }));
  assert.ok(unknown.startsWith("Unknown tool: ue_fly."));

  await client.close();
  assert.deepEqual(errors, []);

  editor.kill("SIGINT");
  const code = await new Promise((resolve) => (editor.exitCode !== null ? resolve(editor.exitCode) : editor.once("exit", resolve)));
  assert.equal(code, 0, log.slice(-30).join("\n"));
  assert.ok(log.some((line) => line.includes("Z9 MCP: server stopped")));
  console.log("MCP end-to-end: passed");
} catch (error) {
  console.error(error);
  console.error(log.slice(-40).join("\n"));
  process.exitCode = 1;
} finally {
  cleanUp();
}
