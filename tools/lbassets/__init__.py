"""Building blocks of the asset pipeline: jobs, the build manifest and the recipes."""
