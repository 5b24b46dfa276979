#!/usr/bin/env bash
# Resident memory of whole processes, each fresh, with a mesh open, against Gmsh's own program
# holding the same mesh:
#   zorhost --open MESH, the same after one solid layer 0.1 thick on its whole part (the offset
#   dialog's OK, played by a script), and after that layer and its undo: the resident size
#   (VmRSS) once the window is idle with the mesh shown, and the peak (VmHWM);
#   gmsh MESH -parse_and_exit, and the same of Gmsh's file of the plate extruded by one layer
#   (made by Gmsh from the .geo of the plate): Gmsh's peak, which is what it holds once read.
# Usage: bench/process/resident.sh ZORHOST MESH.msh EXTRUDED.msh [RUNS]
# Prints one line per measurement and run: what, VmRSS and VmHWM in MiB (Gmsh: its peak).
set -euo pipefail
zorhost="$1"
mesh="$2"
extruded="$3"
runs="${4:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'display Part\n' >"$work/open.zor"
cat >"$work/offset.zor" <<'ZOR'
display Part
orphan-mesh on
activate "zorhost/Edit Mesh Tools"
choose edtG_EditMeshDB/MeshCat
choose edtG_EditMeshDB/Mesh "Offset (create solid layers)"
press edtG_EditMeshDB/OK
type "edtG_OffsetMeshDB/Total thickness" 0.1
toggle "edtG_OffsetMeshDB/Share nodes" on
press edtG_OffsetMeshDB/OK
ZOR
{ cat "$work/offset.zor"; echo undo; } >"$work/undo.zor"

# zorhost SCRIPT PATTERN: started, waited for until its log's last line begins with PATTERN and
# it has been idle a second, measured, ended.
ours() {
  local script="$1" last="$2" log="$work/log"
  rm -f "$log"
  "$zorhost" --open "$mesh" --play "$script" --stay --log "$log" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 1200); do
    [ -f "$log" ] && tail -n 1 "$log" | grep -q "^$last" && break
    sleep 0.1
  done
  sleep 1
  local rss hwm
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$((rss / 1024)) $((hwm / 1024))"
}
gmsh_peak() {
  /usr/bin/time -f '%M' gmsh "$1" -parse_and_exit 2>&1 >/dev/null | tail -n 1 | awk '{print int($1 / 1024)}'
}
name="$(basename "$mesh" .msh)"
for run in $(seq "$runs"); do
  echo "zorhost, mesh open: $(ours "$work/open.zor" "open ")"
  echo "zorhost, after one solid layer: $(ours "$work/offset.zor" "end edtK_OffsetSolidMesh")"
  echo "zorhost, after the layer and its undo: $(ours "$work/undo.zor" "undo edtK_OffsetSolidMesh")"
  echo "gmsh, mesh read: $(gmsh_peak "$mesh")"
  echo "gmsh, extruded mesh read: $(gmsh_peak "$extruded")"
done
